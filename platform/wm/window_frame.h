// The frame and caption around a window's client area, from the terminal's
// system metrics (as measured under Wine with the terminal's prefix: a
// caption 19 pixels high, a dialog frame 3 wide, a border 1).
#pragma once
#include <windows.h>

namespace ce {

inline constexpr int kCaptionHeight = 19;
inline constexpr int kDialogFrame = 3;
inline constexpr int kBorder = 1;

// How far the window's edges are outside its client area, on each side.
RECT NonClientOf(DWORD style, DWORD exStyle);

// The window whose top left corner is `topLeft` around a client area of
// `width` x `height`, its edges `nonClient` outside it.
RECT WindowAround(POINT topLeft, int width, int height, const RECT& nonClient);

// The terminal's answer to GetSystemMetrics, 0 for a metric it has none of.
int SystemMetric(int index);

}  // namespace ce
