// The Win32 window functions, on the terminal's window manager.
#include "kernel/kernel.h"
#include <windows.h>
#include "wm/window_manager.h"
#include "trace/events.h"

using ce::Window;
using ce::WindowManager;

namespace {
WindowManager& Wm() { return WindowManager::Get(); }
Window* Find(HWND h) { return Wm().Find(h); }
}  // namespace

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return Wm().Send(hWnd, Msg, wParam, lParam);
}

INT_PTR DialogBoxParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent,
                        DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    if (ce::Kernel::Get().Trip("DialogBoxParamW")) return -1;
    return Wm().RunDialog(hInstance, lpTemplateName, hWndParent, lpDialogFunc, dwInitParam);
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult) { return Wm().EndDialog(hDlg, nResult) ? TRUE : FALSE; }

LRESULT DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hDlg);
    return w ? Wm().DefaultDialogProc(*w, Msg, wParam, lParam) : 0;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
    Window* w = Find(hDlg);
    if (!w) return nullptr;
    for (Window* c : w->children)
        if (c->id == nIDDlgItem) return c->handle;
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    Window* w = Find(hWnd);
    return w && w->parent ? w->id : 0;
}

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
    if (!Find(hWnd)) return FALSE;
    return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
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

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
    Window* w = Find(hWnd);
    if (!w || !lpRect) return FALSE;
    RECT r = w->pixels;
    for (Window* p = w->parent; p; p = p->parent) {
        r.left += p->pixels.left;
        r.right += p->pixels.left;
        r.top += p->pixels.top;
        r.bottom += p->pixels.top;
    }
    *lpRect = r;
    return TRUE;
}

BOOL SetWindowPos(HWND hWnd, HWND, int X, int Y, int cx, int cy, UINT uFlags) {
    Window* w = Find(hWnd);
    if (!w) return FALSE;
    LONG width = (uFlags & SWP_NOSIZE) ? w->pixels.right - w->pixels.left : cx;
    LONG height = (uFlags & SWP_NOSIZE) ? w->pixels.bottom - w->pixels.top : cy;
    w->pixels = RECT{X, Y, X + width, Y + height};
    ce::Kernel::Get().transcript.Emit(
        ce::trace::Event(ce::trace::ev::move).Num("id", w->id).Num("x", X).Num("y", Y).Num("width", width).Num("height", height));
    return TRUE;
}

int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
        case SM_CXSCREEN: return ce::kScreenWidth;
        case SM_CYSCREEN: return ce::kScreenHeight;
        default: return 0;
    }
}

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
    // Shown from the program's exit-time code too: short of memory, it fails (0).
    return ce::Kernel::Get().Guarded(0, [&] {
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
        previous = reinterpret_cast<LONG_PTR>(w->windowProc ? w->windowProc : &ClassWindowProc);
        auto proc = reinterpret_cast<WNDPROC>(dwNewLong);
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
    return Wm().PlainDefault(hWnd, Msg, wParam, lParam);
}
