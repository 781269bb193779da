/*
 * Draws the classic two-pixel bevels. Each edge is an outer pair of lines on the rectangle and an
 * inner pair one pixel in, with lit colours on the top and left and shaded colours on the bottom
 * and right. The raised, window-frame and sunken looks only choose which system colours fill those
 * four roles.
 */
#include "paint/edges.h"

namespace ce::paint {

namespace {

// The lit lines stop a pixel short, so the shaded bottom and right lines, drawn last at full
// length, own the bottom-left and top-right corners.
void Pair(Frame& frame, const RECT& r, Rgb lit, Rgb shaded) {
    frame.HLine(r.left, r.right - 1, r.top, lit);
    frame.VLine(r.left, r.top, r.bottom - 1, lit);
    frame.HLine(r.left, r.right, r.bottom - 1, shaded);
    frame.VLine(r.right - 1, r.top, r.bottom, shaded);
}

}  // namespace

void DrawEdges(Frame& frame, const RECT& r, SystemColor outerLit, SystemColor outerShaded, SystemColor innerLit,
               SystemColor innerShaded) {
    Pair(frame, r, ColorOf(outerLit), ColorOf(outerShaded));
    Pair(frame, Inset(r, 1), ColorOf(innerLit), ColorOf(innerShaded));
}

void DrawRaised(Frame& frame, const RECT& r) {
    DrawEdges(frame, r, SystemColor::ButtonHighlight, SystemColor::DarkShadow, SystemColor::Light,
              SystemColor::ButtonShadow);
}

void DrawWindowFrame(Frame& frame, const RECT& r) {
    DrawEdges(frame, r, SystemColor::Light, SystemColor::DarkShadow, SystemColor::ButtonHighlight,
              SystemColor::ButtonShadow);
}

void DrawSunken(Frame& frame, const RECT& r) {
    DrawEdges(frame, r, SystemColor::ButtonShadow, SystemColor::ButtonHighlight, SystemColor::DarkShadow,
              SystemColor::Light);
}

void DrawOutline(Frame& frame, const RECT& r, Rgb colour) {
    frame.HLine(r.left, r.right, r.top, colour);
    frame.HLine(r.left, r.right, r.bottom - 1, colour);
    frame.VLine(r.left, r.top, r.bottom, colour);
    frame.VLine(r.right - 1, r.top, r.bottom, colour);
}

void DrawFocus(Frame& frame, const RECT& r) {
    Rgb ink = ColorOf(SystemColor::WindowText);
    // Dots go on every second pixel counted from the top-left corner, and the right and bottom
    // sides use the same loops, so their phase follows the top and left.
    for (LONG x = r.left; x < r.right; x += 2) {
        frame.Point(x, r.top, ink);
        frame.Point(x, r.bottom - 1, ink);
    }
    for (LONG y = r.top; y < r.bottom; y += 2) {
        frame.Point(r.left, y, ink);
        frame.Point(r.right - 1, y, ink);
    }
}

}  // namespace ce::paint
