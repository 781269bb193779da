// Windows, focus, modal dialogs and message boxes on the terminal's screen.
// Independent of any front end: it asks the attached front end for the
// user's actions and reports every change to the transcript.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "resources/dialog_template.h"
#include "trace/event.h"
#include "wm/front_end.h"
#include "wm/screen_facts.h"
#include "wm/screen_view.h"
#include "wm/window.h"

namespace ce {

class WindowManager {
public:
    // The running process's window manager.
    static WindowManager& Get();

    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    void SetFrontEnd(FrontEnd* frontEnd) { frontEnd_ = frontEnd; }
    FrontEnd* frontEnd() const { return frontEnd_; }

    Window* Find(HWND handle) const;
    // What the front ends see and read.
    const ScreenView& View() const { return view_; }
    HWND Focus() const { return focus_; }
    size_t WindowCount() const { return windows_.size(); }

    // A modal dialog from a template: created, initialised, run until it
    // ends, destroyed. -1 when the template is missing or malformed.
    INT_PTR RunDialog(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
    // A modal message box, until the user dismisses it.
    int RunMessageBox(HWND owner, std::u16string text, std::u16string caption, UINT type);

    LRESULT Send(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    // The window class's own handling, whatever procedure the window has now.
    LRESULT ClassDefault(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    // What DefWindowProc does: the window's text, and nothing else here.
    LRESULT PlainDefault(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultDialogProc(Window& w, UINT message, WPARAM wParam, LPARAM lParam);
    HWND SetFocus(HWND handle);
    bool EndDialog(HWND dialog, INT_PTR result);
    bool Destroy(HWND handle);
    void SetText(Window& w, std::u16string text);
    // A dialog and its controls made from a template, laid out in pixels and
    // not yet shown: what RunDialog starts from.
    HWND CreateDialogWindow(int templateId, const res::DialogTemplate& t, HWND parent, DLGPROC proc);

private:
    Window* Create(Window* parent, WindowKind kind);
    Window* Control(const Window& dialog, int id) const;

    // The dialog manager's keys (dialog_keys.cpp).
    void PressKey(Window& dialog, const UserAction& key);
    void TypeInto(Window& dialog, const UserAction& typed);
    void PressDefault(Window& dialog, Window* focused);
    // A character typed outside an edit box: the control whose text marks it
    // with '&' takes it. False when none does.
    bool Mnemonic(Window& dialog, Window* focused, char16_t c);
    Window* FocusedIn(const Window& dialog) const;
    // Focus to a control; an edit box so reached has its text selected.
    void FocusControl(Window& control, bool selectAll);
    // The user changed an edit box's text: stored, and the dialog told.
    void EditChanged(Window& dialog, Window& box, std::u16string text);
    // The front end's next action, taken as the screen in front takes it;
    // `dialog` is the one the loop runs (null for a message box's).
    Turn::Kind TakeTurn(Window* dialog);
    Turn::Kind Take(const UserAction& action, Window* dialog);
    // Carries out an action that fits (TurnOf) on the dialog in front.
    void Apply(Window& dialog, const UserAction& action);
    void TraceUser(const UserAction& action);
    // WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH, the same for every window.
    std::optional<LRESULT> TextMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam);

    WindowMap windows_;
    uintptr_t nextHandle_ = 0x1000;
    std::vector<ModalFrame> modals_;
    HWND focus_ = nullptr;
    FrontEnd* frontEnd_ = nullptr;
    ScreenView view_{windows_, modals_, focus_};
};

}  // namespace ce
