// The message box's icons, pictures of the terminal's own drawn from shapes
// at 32 x 32 and smoothed: the exclamation mark on an amber triangle, the
// information "i" and the question mark on a blue disc, the stop cross on a
// red disc.
#pragma once
#include <windows.h>

#include "paint/frame.h"

namespace ce::paint {

// The icon a box of `type` shows (MB_ICONHAND, MB_ICONQUESTION,
// MB_ICONEXCLAMATION, MB_ICONASTERISK), its top-left corner at x, y.
void DrawBoxIcon(Frame& frame, UINT type, int x, int y);

}  // namespace ce::paint
