// The Win32 window functions, on the terminal's window manager.
#include "kernel/kernel.h"
#include <windows.h>
#include "wm/window_frame.h"
#include "wm/window_manager.h"
#include "trace/events.h"

using ce::Window;
using ce::WindowManager;

namespace {
// Find gives nullptr for a handle the window manager does not know; the functions below answer
// that with 0, FALSE or nullptr.
WindowManager& Wm() { return WindowManager::Get(); }
Window* Find(HWND h) { return Wm().Find(h); }
}  // namespace

// The message goes to the window's subclass procedure when one is set, else to its class's
// handling; an unknown handle gives 0.
LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return Wm().Send(hWnd, Msg, wParam, lParam);
}

INT_PTR DialogBoxParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent,
                        DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    // When the kernel's Trip answers true for this call, no dialog runs and -1 comes back, as
    // RunDialog returns for a template it cannot find.
    if (ce::Kernel::Get().Trip("DialogBoxParamW")) return -1;
    return Wm().RunDialog(hInstance, lpTemplateName, hWndParent, lpDialogFunc, dwInitParam);
}

// This only marks the dialog ended with its result; RunDialog's loop sees the mark after the
// current turn and returns that result. A handle that is not a dialog fails.
BOOL EndDialog(HWND hDlg, INT_PTR nResult) { return Wm().EndDialog(hDlg, nResult) ? TRUE : FALSE; }

LRESULT DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hDlg);
    // An unknown handle answers 0 without reaching any dialog procedure.
    return w ? Wm().DefaultDialogProc(*w, Msg, wParam, lParam) : 0;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
    Window* w = Find(hDlg);
    if (!w) return nullptr;
    // Only the dialog's direct children are searched, in template order, so the first control with
    // a repeated id wins.
    for (Window* c : w->children)
        if (c->id == nIDDlgItem) return c->handle;
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    Window* w = Find(hWnd);
    // A top-level window such as a dialog reports 0, even though it keeps its template id in `id`.
    return w && w->parent ? w->id : 0;
}

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
    // The handle is checked first so that an unknown window gives FALSE; the text is set through
    // WM_SETTEXT and the window's procedure, so a subclass sees it.
    if (!Find(hWnd)) return FALSE;
    return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
    // A buffer of 0 or fewer characters gets nothing written and 0 back; WM_GETTEXT copies at most
    // nMaxCount - 1 units plus the terminator.
    if (!Find(hWnd) || nMaxCount <= 0) return 0;
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXT, nMaxCount, reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLengthW(HWND hWnd) {
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

HWND SetFocus(HWND hWnd) { return Wm().SetFocus(hWnd); }
HWND GetFocus(void) { return Wm().Focus(); }

HWND GetParent(HWND hWnd) {
    Window* w = Find(hWnd);
    return w && w->parent ? w->parent->handle : nullptr;
}

BOOL IsWindow(HWND hWnd) { return Find(hWnd) ? TRUE : FALSE; }
BOOL DestroyWindow(HWND hWnd) { return Wm().Destroy(hWnd) ? TRUE : FALSE; }

namespace {

// Where a window's client area starts on the screen.
POINT ClientOrigin(const Window& w) {
    // The parent chain is walked upward: a dialog's client area is already in screen pixels, and a
    // control's is in its dialog's client pixels. For a dialog at (10,20) with a frame of 3 and a
    // caption of 19, the origin is (13,42).
    RECT client = w.ClientArea();
    POINT origin{client.left, client.top};
    if (w.parent) {
        POINT parent = ClientOrigin(*w.parent);
        origin.x += parent.x;
        origin.y += parent.y;
    }
    return origin;
}

}  // namespace

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
    Window* w = Find(hWnd);
    if (!w || !lpRect) return FALSE;
    RECT r = w->pixels;
    if (w->parent) {
        // A control's `pixels` are relative to its dialog's client area, so its screen rectangle
        // is shifted by that area's screen origin; a dialog's rectangle is on the screen already.
        POINT origin = ClientOrigin(*w->parent);
        r = RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
    }
    *lpRect = r;
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
    Window* w = Find(hWnd);
    if (!w || !lpRect) return FALSE;
    // Client coordinates start at 0,0; only the size comes from the client area.
    RECT client = w->ClientArea();
    *lpRect = RECT{0, 0, client.right - client.left, client.bottom - client.top};
    return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, POINT* lpPoints, UINT cPoints) {
    // NULL is the screen.
    Window* from = hWndFrom ? Find(hWndFrom) : nullptr;
    Window* to = hWndTo ? Find(hWndTo) : nullptr;
    // A handle that is given but not found fails with 0 and moves no point.
    if ((hWndFrom && !from) || (hWndTo && !to)) return 0;
    POINT a = from ? ClientOrigin(*from) : POINT{0, 0}, b = to ? ClientOrigin(*to) : POINT{0, 0};
    // The offset runs from the source's client origin to the target's: from a control whose client
    // origin is at (50,60) to the screen, each point moves by (50,60).
    LONG dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; lpPoints && i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    // The x offset is packed in the low word and the y offset in the high word, 16 bits each, so a
    // negative offset keeps only its low two's-complement bits.
    return static_cast<int>(static_cast<uint16_t>(dx) | (static_cast<uint32_t>(static_cast<uint16_t>(dy)) << 16));
}

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect) {
    Window* w = Find(hDlg);
    // Only a dialog has base units; a control or an unknown handle fails.
    if (!w || !lpRect || w->kind != ce::WindowKind::Dialog) return FALSE;
    RECT u = *lpRect;
    // Each edge alone, as MapDialogRect maps a rectangle (not a place and a size).
    RECT left = ce::DialogUnitsToPixels(RECT{u.left, u.top, u.left, u.top}, w->baseUnits);
    RECT right = ce::DialogUnitsToPixels(RECT{u.right, u.bottom, u.right, u.bottom}, w->baseUnits);
    *lpRect = RECT{left.left, left.top, right.left, right.top};
    return TRUE;
}

// A dialog moves and sizes by its window's rectangle, frame and caption included.
BOOL SetWindowPos(HWND hWnd, HWND, int X, int Y, int cx, int cy, UINT uFlags) {
    Window* w = Find(hWnd);
    if (!w) return FALSE;
    // With SWP_NOSIZE the current width and height are kept and cx, cy are ignored; X and Y are
    // taken in either case.
    LONG width = (uFlags & SWP_NOSIZE) ? w->pixels.right - w->pixels.left : cx;
    LONG height = (uFlags & SWP_NOSIZE) ? w->pixels.bottom - w->pixels.top : cy;
    w->pixels = RECT{X, Y, X + width, Y + height};
    // Each move is recorded in the transcript with the window's id and its new rectangle.
    ce::Kernel::Get().transcript.Emit(
        ce::trace::Event(ce::trace::ev::move).Num("id", w->id).Num("x", X).Num("y", Y).Num("width", width).Num("height", height));
    return TRUE;
}

int GetSystemMetrics(int nIndex) { return ce::SystemMetric(nIndex); }

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
    // Shown from the program's exit-time code too: short of memory, it fails (0).
    return ce::Kernel::Get().Guarded(0, [&] {
        // A null text shows as empty and a null caption as "Error".
        return Wm().RunMessageBox(hWnd, lpText ? lpText : u"", lpCaption ? lpCaption : u"Error", uType);
    });
}

// The procedure of the window's class (the dialog manager's, an edit
// box's, ...): what a window has until it is subclassed, a real function as
// on Win32, so that a subclass procedure can hand messages on to it.
LRESULT CALLBACK ClassWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return Wm().ClassDefault(hWnd, Msg, wParam, lParam);
}

LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    Window* w = Find(hWnd);
    if (!w) return 0;
    LONG_PTR previous = 0;
    if (nIndex == GWLP_WNDPROC) {
        // A window with no subclass reports ClassWindowProc as its procedure, so a subclass can
        // store that and hand messages on through CallWindowProcW.
        previous = reinterpret_cast<LONG_PTR>(w->windowProc ? w->windowProc : &ClassWindowProc);
        auto proc = reinterpret_cast<WNDPROC>(dwNewLong);
        // Setting ClassWindowProc back removes the subclass, so Send goes straight to ClassDefault
        // again.
        w->windowProc = proc == &ClassWindowProc ? nullptr : proc;
    } else if (nIndex == GWLP_USERDATA) {
        previous = w->userData;
        w->userData = dwNewLong;
    }
    return previous;
}

LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex) {
    Window* w = Find(hWnd);
    if (!w) return 0;
    if (nIndex == GWLP_WNDPROC) return reinterpret_cast<LONG_PTR>(w->windowProc ? w->windowProc : &ClassWindowProc);
    if (nIndex == GWLP_USERDATA) return w->userData;
    return 0;
}

LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // No procedure is nothing to call: the message goes nowhere.
    return lpPrevWndFunc ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}

LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // Only the text messages (set, get, length) are handled; any other message gives 0, whatever
    // kind the window is.
    return Wm().PlainDefault(hWnd, Msg, wParam, lParam);
}
