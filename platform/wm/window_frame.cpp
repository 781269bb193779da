/*
 * Computes the edges a window has outside its client area, the rectangle around a client area, the
 * system metrics, and where the caption's close and OK buttons lie. All of these come from the
 * fixed frame, caption and border sizes.
 */
#include "wm/window_frame.h"

#include "wm/screen_view.h"

namespace ce {

RECT NonClientOf(DWORD style, DWORD exStyle) {
    // A caption comes with a dialog frame (WS_CAPTION is WS_BORDER | WS_DLGFRAME).
    int frame = (style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME) || (style & DS_MODALFRAME) ? kDialogFrame
                : (style & WS_BORDER)                                                            ? kBorder
                                                                                                  : 0;
    int caption = (style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
    return RECT{frame, frame + caption, frame, frame};
}

RECT WindowAround(POINT topLeft, int width, int height, const RECT& nc) {
    return RECT{topLeft.x, topLeft.y, topLeft.x + nc.left + width + nc.right, topLeft.y + nc.top + height + nc.bottom};
}

int SystemMetric(int index) {
    switch (index) {
        case SM_CXSCREEN: return kScreenWidth;
        case SM_CYSCREEN: return kScreenHeight;
        case SM_CYCAPTION: return kCaptionHeight;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return kDialogFrame;
        case SM_CXBORDER:
        case SM_CYBORDER: return kBorder;
        default: return 0;
    }
}

CaptionButtons CaptionButtonsOf(const RECT& window) {
    LONG barTop = window.top + kDialogFrame, barRight = window.right - kDialogFrame;
    CaptionButtons b;
    // Close is 16 wide and sits 2 in from the frame; OK is 24 wide and sits 2 to its left. For a
    // window whose right edge is 200, close spans 179 to 195 and OK spans 153 to 177.
    b.close = RECT{barRight - 2 - 16, barTop + 2, barRight - 2, barTop + 16};
    b.ok = RECT{b.close.left - 2 - 24, b.close.top, b.close.left - 2, b.close.bottom};
    return b;
}

}  // namespace ce
