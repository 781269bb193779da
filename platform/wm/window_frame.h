// The frame and caption around a window's client area, from the terminal's
// system metrics (as measured under Wine with the terminal's prefix: a
// caption 19 pixels high, a dialog frame 3 wide, a border 1).
#pragma once
#include <windows.h>

namespace ce {

inline constexpr int kCaptionHeight = 19;
inline constexpr int kDialogFrame = 3;
inline constexpr int kBorder = 1;
inline constexpr int kCaptionBar = 18;  // the caption's coloured bar; a line of face under it

// The buttons at the right of a caption, in the window's coordinates: the
// close button, and the OK button WS_EX_CAPTIONOKBTN puts before it. Both
// are drawn there and take a click there.
struct CaptionButtons {
    RECT close{};
    RECT ok{};
};
CaptionButtons CaptionButtonsOf(const RECT& window);

// How far the window's edges are outside its client area, on each side.
RECT NonClientOf(DWORD style, DWORD exStyle);

// The window whose top left corner is `topLeft` around a client area of
// `width` x `height`, its edges `nonClient` outside it.
RECT WindowAround(POINT topLeft, int width, int height, const RECT& nonClient);

// The terminal's answer to GetSystemMetrics, 0 for a metric it has none of.
int SystemMetric(int index);

}  // namespace ce
