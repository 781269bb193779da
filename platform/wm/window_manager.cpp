/*
 * Keeps each window in a map from handle to its owned Window, and runs modal dialogs and message
 * boxes turn by turn. RunDialog builds a dialog and its controls from a template, sends
 * WM_INITDIALOG, and records the dialog and its layout. It then loops TakeTurn until EndDialog
 * marks the dialog ended. Each turn asks the front end for an action, classifies it with TurnOf
 * against the screen's facts and, for an action to carry out, applies it through Send, which
 * prefers a subclass procedure to the class's default. A modal frame is pushed while each dialog
 * or box runs.
 */
#include "wm/window_manager.h"

#include <algorithm>
#include <new>

#include "kernel/kernel.h"
#include "resources/module.h"
#include "text/utf.h"
#include "trace/events.h"
#include "wm/dialog_font.h"
#include "wm/edit_control.h"
#include "wm/layout_event.h"
#include "wm/window_frame.h"
#include "wm/script_verbs.h"
#include "wm/user_event.h"

namespace ce {

namespace {

trace::Transcript& Transcript() { return Kernel::Get().transcript; }

WindowKind KindOf(const std::u16string& className) {
    std::u16string upper;
    // Class names compare without regard to ASCII case, so "Button" and "button" both make a
    // Button.
    for (char16_t c : className) upper += (c >= u'a' && c <= u'z') ? c - 32 : c;
    if (upper == u"BUTTON") return WindowKind::Button;
    if (upper == u"EDIT") return WindowKind::Edit;
    if (upper == u"STATIC") return WindowKind::Static;
    return WindowKind::Other;
}

// The id a control reports: 0xFFFF in a template is "no id" (-1).
int ControlId(uint16_t id) { return id == 0xFFFF ? -1 : id; }

}  // namespace

WindowManager::WindowManager() = default;
WindowManager::~WindowManager() = default;

Window* WindowManager::Find(HWND handle) const {
    auto it = windows_.find(reinterpret_cast<uintptr_t>(handle));
    return it == windows_.end() ? nullptr : it->second.get();
}

Window* WindowManager::Create(Window* parent, WindowKind kind) {
    auto w = std::make_unique<Window>();
    // Handles count up from nextHandle_ in steps of 4, so each window created here gets the next
    // one.
    w->handle = reinterpret_cast<HWND>(nextHandle_);
    nextHandle_ += 4;
    w->kind = kind;
    w->parent = parent;
    Window* raw = w.get();
    // The map owns the window; the parent's children list and callers hold raw pointers, which
    // stay good until Destroy erases the entry.
    windows_.emplace(reinterpret_cast<uintptr_t>(raw->handle), std::move(w));
    // Appending keeps children in creation order, which CreateDialogWindow makes the template's
    // order and so the tab order.
    if (parent) parent->children.push_back(raw);
    return raw;
}

HWND WindowManager::CreateDialogWindow(int templateId, const res::DialogTemplate& t, HWND parent,
                                       DLGPROC proc) {
    Window* dialog = Create(nullptr, WindowKind::Dialog);
    dialog->className = u"Dialog";
    dialog->style = t.style;
    dialog->exStyle = t.exStyle;
    dialog->id = templateId;
    // `units` holds left, top, right and bottom, so a template at 10,10 sized 100 by 50 gives
    // {10,10,110,60}.
    dialog->units = RECT{t.x, t.y, t.x + t.cx, t.y + t.cy};
    // The dialog's font, as the code page resolves it, sets its units.
    UINT codePage = Kernel::Get().codePages.Ansi();
    dialog->baseUnits = DialogBaseUnits(t, codePage);
    dialog->fontFamily = DialogFontFamily(t, codePage);
    dialog->fontPixels = DialogFontPixels(t);
    // The template places the window and sizes its client area; the frame
    // and caption are around it.
    RECT client = DialogUnitsToPixels(dialog->units, dialog->baseUnits);
    dialog->nonClient = NonClientOf(t.style, t.exStyle);
    // The window's top left is put where the template's client rectangle starts, and its size is
    // the client's plus the frame and caption; the client area itself therefore sits inside by the
    // non-client edges.
    dialog->pixels = WindowAround(POINT{client.left, client.top}, client.right - client.left, client.bottom - client.top,
                                  dialog->nonClient);
    dialog->text = t.caption;
    dialog->dialogProc = proc;
    (void)parent;  // modal dialogs here are top-level; the owner is disabled while it runs
    for (const auto& item : t.items) {
        std::u16string cls = item.ClassName();
        Window* c = Create(dialog, KindOf(cls));
        c->className = cls;
        c->style = item.style;
        c->exStyle = item.exStyle;
        c->id = ControlId(item.id);
        c->units = RECT{item.x, item.y, item.x + item.cx, item.y + item.cy};
        // A control's pixels are in its dialog's client coordinates, scaled by the dialog's base
        // units.
        c->pixels = DialogUnitsToPixels(c->units, dialog->baseUnits);
        // A text given by ordinal leaves the control's text empty.
        if (!item.text.isOrdinal) c->text = item.text.name;
    }
    return dialog->handle;
}

INT_PTR WindowManager::RunDialog(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc,
                                 LPARAM param) {
    res::Module& module = res::Module::Current();
    // Only templates of the current module are found; another instance fails with -1, as a missing
    // template does.
    if (instance != module.Instance()) return -1;
    res::ResId name = res::ResId::From(templateName);
    // Resource type 5 is RT_DIALOG, the Win32 dialog template type.
    const res::ResourceEntry* entry = module.Find(res::ResId::Ordinal(5), name);
    auto tmpl = entry ? res::ParseDialogTemplate(entry->data) : std::nullopt;
    if (!tmpl) return -1;

    // A template named by a string gets the id 0.
    HWND hDlg = CreateDialogWindow(name.isOrdinal ? name.ordinal : 0, *tmpl, parent, proc);
    modals_.push_back(ModalFrame{hDlg, std::nullopt});
    Window* dialog = Find(hDlg);
    // A nonzero answer to WM_INITDIALOG asks for the default focus: the first child that is a tab
    // stop, meaning it has WS_TABSTOP and is visible and enabled.
    bool defaultFocus = Send(hDlg, WM_INITDIALOG, 0, param) != 0;
    // A visible dialog appears once WM_INITDIALOG has placed it.
    const RECT& r = dialog->pixels;
    Transcript().Emit(trace::Event(trace::ev::dialog)
                          .Num("id", dialog->id)
                          .Text("caption", dialog->text)
                          .Num("x", r.left)
                          .Num("y", r.top)
                          .Num("width", r.right - r.left)
                          .Num("height", r.bottom - r.top));
    std::vector<LaidControl> controls;
    for (const Window* c : dialog->children) controls.push_back({c->id, c->className, c->pixels});
    Transcript().Emit(LayoutEvent(dialog->id, dialog->pixels, dialog->ClientArea(), controls));
    if (defaultFocus) {
        for (Window* c : dialog->children)
            if (c->TabStop()) {
                FocusControl(*c, true);
                break;
            }
    }
    // EndDialog only sets `ended`, so turns keep coming until a message handled during one of them
    // ends the dialog.
    while (!dialog->ended) {
        if (TakeTurn(dialog) == Turn::Kind::LeftOpen) {
            // Never wait for input that cannot come.
            Send(dialog->handle, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            // If the Cancel command did not end the dialog, it is ended with IDCANCEL anyway, so
            // the loop stops here.
            if (!dialog->ended) EndDialog(dialog->handle, IDCANCEL);
        }
    }
    // The result is read before Destroy frees the window.
    INT_PTR result = dialog->result;
    modals_.pop_back();
    Destroy(hDlg);
    return result;
}

Turn::Kind WindowManager::TakeTurn(Window* dialog) {
    UserAction action;
    try {
        // With no front end, the action stays the default, EndOfInput.
        if (frontEnd_) action = frontEnd_->NextAction(view_);
    } catch (const std::bad_alloc&) {
        // A front end with no memory to show the screen takes no more input:
        // the windows close as Cancel would, and the run ends saying why.
        Kernel::Get().ShortOfMemory();
    }
    try {
        return Take(action, dialog);
    } catch (const std::bad_alloc&) {
        // No memory for what the action needs: it is not taken, and a
        // script stops here, its windows closed as Cancel would close them.
        if (frontEnd_) frontEnd_->Rejected(action, "not enough memory to take it");
        return Turn::Kind::Reject;
    }
}

Turn::Kind WindowManager::Take(const UserAction& action, Window* dialog) {
    // The facts are taken once, before the action, so the turn is judged on the screen as it was
    // shown.
    ScreenFacts facts = view_.Facts();
    Turn turn = TurnOf(action, facts);
    switch (turn.kind) {
        case Turn::Kind::Check: ReportCheck(action, CheckMismatch(action, facts), frontEnd_); break;
        case Turn::Kind::Reject: ReportRejection(action, turn.why, frontEnd_); break;
        case Turn::Kind::LeftOpen: ReportLeftOpen(facts, frontEnd_); break;
        case Turn::Kind::Wait:
            TraceUser(action);
            // A wait passes the kernel's time by the action's milliseconds.
            Kernel::Get().Wait(action.ms);
            break;
        case Turn::Kind::Dismiss:
        // A dismiss is only recorded here; RunMessageBox's loop ends on this turn kind.
        case Turn::Kind::Nothing: TraceUser(action); break;
        case Turn::Kind::Act:
            TraceUser(action);
            // With no dialog in front, as while a message box runs, the action is recorded but
            // applied to nothing.
            if (dialog) Apply(*dialog, action);
            break;
    }
    return turn.kind;
}

void WindowManager::TraceUser(const UserAction& a) { Transcript().Emit(UserEvent(a)); }

Window* WindowManager::Control(const Window& dialog, int id) const {
    for (Window* c : dialog.children)
        if (c->id == id) return c;
    return nullptr;
}

void WindowManager::Apply(Window& dialog, const UserAction& a) {
    using K = UserAction::Kind;
    // The action fits (TurnOf): a control its verb names is there.
    const ScriptVerb* verb = VerbOf(a);
    // Only verbs whose arguments begin with an id name a control; if that control is gone, the
    // action does nothing.
    bool named = verb && (verb->args == VerbArgs::Id || verb->args == VerbArgs::IdText);
    Window* control = named ? Control(dialog, a.id) : nullptr;
    if (named && !control) return;
    switch (a.kind) {
        case K::SetText:
            // The user's typing: what is past the box's limit is not taken.
            SetFocus(control->handle);
            // WithinLimit cuts the text at the box's limit without splitting a surrogate pair: a
            // limit of 3 on a text whose third unit is a high surrogate keeps 2 units.
            SetText(*control, control->WithinLimit(a.text));
            Transcript().Emit(trace::Event(trace::ev::setText).Num("id", control->id).Text("text", control->text));
            // The caret goes to the end, after the new text.
            edit::PlaceCaret(*control, control->text.size());
            // EN_CHANGE is sent after the text, caret and transcript entry are in place, so a
            // handler that reads the box sees the new text.
            Send(dialog.handle, WM_COMMAND, MAKEWPARAM(control->id, EN_CHANGE),
                 reinterpret_cast<LPARAM>(control->handle));
            break;
        case K::Click:
            SetFocus(control->handle);
            // BM_CLICK reaches the button's procedure; by default that sends WM_COMMAND with
            // BN_CLICKED to the dialog.
            Send(control->handle, BM_CLICK, 0, 0);
            break;
        case K::Focus:
            // Focus as Tab gives it, or a click into an edit box at a place.
            FocusControl(*control, a.caret < 0);
            if (a.caret >= 0 && control->kind == WindowKind::Edit) edit::PlaceCaret(*control, a.caret);
            break;
        case K::Key: PressKey(dialog, a); break;
        case K::Type: TypeInto(dialog, a); break;
        case K::Ok: Send(dialog.handle, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); break;
        case K::Cancel: Send(dialog.handle, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); break;
        default: break;
    }
}

int WindowManager::RunMessageBox(HWND owner, std::u16string text, std::u16string caption, UINT type) {
    // The box is laid out in pixels from its text and type under the ANSI code page, and that
    // layout is recorded before any turn is taken.
    MessageBoxPixels layout = MessageBoxInPixels(text, type, Kernel::Get().codePages.Ansi());
    Transcript().Emit(BoxLayoutEvent(layout.window, layout.client, BoxControls(layout)));
    modals_.push_back(ModalFrame{nullptr, MessageBoxState{owner, std::move(text), std::move(caption), type, std::move(layout)}});
    while (true) {
        Turn::Kind turn = TakeTurn(nullptr);
        // Only a dismiss or the end of input closes the box; checks, rejected actions and other
        // actions leave it up.
        if (turn == Turn::Kind::Dismiss || turn == Turn::Kind::LeftOpen) break;
    }
    modals_.pop_back();
    Transcript().Emit(trace::Event(trace::ev::dismiss));
    // Whatever closed the box, the answer is IDOK.
    return IDOK;
}

LRESULT WindowManager::Send(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(handle);
    if (!w) return 0;
    // An installed subclass procedure gets the message instead of the class; it reaches the
    // class's handling only by calling it through CallWindowProcW.
    if (w->windowProc) return w->windowProc(handle, message, wParam, lParam);
    return ClassDefault(handle, message, wParam, lParam);
}

LRESULT WindowManager::PlainDefault(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(handle);
    if (!w) return 0;
    return TextMessage(*w, message, wParam, lParam).value_or(0);
}

LRESULT WindowManager::ClassDefault(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(handle);
    if (!w) return 0;
    // A dialog's class handling is the dialog manager's procedure.
    if (w->kind == WindowKind::Dialog) return DefaultDialogProc(*w, message, wParam, lParam);

    // The predefined controls.
    if (auto result = TextMessage(*w, message, wParam, lParam)) return *result;
    switch (message) {
        case EM_LIMITTEXT:
            // EM_LIMITTEXT with 0 sets the largest limit; windows of other kinds ignore the
            // message.
            if (w->kind == WindowKind::Edit) w->textLimit = wParam ? static_cast<size_t>(wParam) : Window::kLargestTextLimit;
            return 0;
        case EM_GETLIMITTEXT: return w->kind == WindowKind::Edit ? static_cast<LRESULT>(w->textLimit) : 0;
        case BM_CLICK:
            // A button with no parent sends nothing.
            if (w->kind == WindowKind::Button && w->parent)
                Send(w->parent->handle, WM_COMMAND, MAKEWPARAM(w->id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(handle));
            return 0;
        default: return 0;
    }
}

LRESULT WindowManager::DefaultDialogProc(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
    // The dialog procedure sees each message first, and a TRUE answer stops the default handling.
    // WM_INITDIALOG's answer is passed back as it is, because RunDialog reads it to choose the
    // default focus.
    if (w.dialogProc && message != WM_INITDIALOG) {
        if (w.dialogProc(w.handle, message, wParam, lParam)) return TRUE;
    } else if (w.dialogProc && message == WM_INITDIALOG) {
        return w.dialogProc(w.handle, message, wParam, lParam);
    }
    if (auto result = TextMessage(w, message, wParam, lParam)) return *result;
    switch (message) {
        case WM_SETICON: {
            // Any wParam other than ICON_BIG is taken as the small icon.
            int which = wParam == ICON_BIG ? ICON_BIG : ICON_SMALL;
            HICON previous = w.icons[which];
            w.icons[which] = reinterpret_cast<HICON>(lParam);
            Transcript().Emit(trace::Event(trace::ev::setIcon).Bool("big", which == ICON_BIG).Handle("icon", w.icons[which]));
            return reinterpret_cast<LRESULT>(previous);
        }
        // WM_CLOSE sends the dialog an IDCANCEL BN_CLICKED command, so closing acts as Cancel.
        case WM_CLOSE: Send(w.handle, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); return 0;
        default: return 0;
    }
}

std::optional<LRESULT> WindowManager::TextMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETTEXT:
            // The text a window takes is zero-terminated; an edit box's caret goes to its start.
            SetText(w, lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"");
            if (w.kind == WindowKind::Edit) edit::PlaceCaret(w, 0);
            return TRUE;
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w.text.size());
        case WM_GETTEXT: {
            auto* out = reinterpret_cast<LPWSTR>(lParam);
            // With no buffer or a size of zero, nothing is copied.
            if (!out || wParam == 0) return 0;
            // One unit is kept for the terminator: a text of 10 units into a buffer of 5 copies 4
            // and returns 4.
            size_t n = std::min<size_t>(w.text.size(), wParam - 1);
            w.text.copy(out, n);
            out[n] = 0;
            return static_cast<LRESULT>(n);
        }
        default: return std::nullopt;
    }
}

void WindowManager::SetText(Window& w, std::u16string text) { w.text = std::move(text); }

HWND WindowManager::SetFocus(HWND handle) {
    HWND previous = focus_;
    Window* w = Find(handle);
    // Focusing an unknown handle, or the one already focused, changes nothing and emits no event;
    // in every case the old focus comes back.
    if (!w || handle == focus_) return previous;
    focus_ = handle;
    Transcript().Emit(trace::Event(trace::ev::focus).Num("id", w->id));
    return previous;
}

bool WindowManager::EndDialog(HWND dialog, INT_PTR result) {
    Window* w = Find(dialog);
    if (!w || w->kind != WindowKind::Dialog) return false;
    // Nothing closes here; RunDialog's loop checks `ended` after the turn and then destroys the
    // dialog.
    w->ended = true;
    w->result = result;
    return true;
}

bool WindowManager::Destroy(HWND handle) {
    Window* w = Find(handle);
    if (!w) return false;
    // Only a top-level window's destruction is recorded; its controls go with it unrecorded.
    if (!w->parent) Transcript().Emit(trace::Event(trace::ev::destroy).Num("id", w->id));
    // WM_DESTROY reaches the window before its children are destroyed, and WM_NCDESTROY after
    // them, as on Win32.
    Send(handle, WM_DESTROY, 0, 0);
    // The children are copied first because each child's Destroy erases that child from this list.
    for (Window* child : std::vector<Window*>(w->children)) Destroy(child->handle);
    Send(handle, WM_NCDESTROY, 0, 0);
    // A focus on the destroyed window is dropped, so GetFocus does not hand back a freed handle.
    if (focus_ == handle) focus_ = nullptr;
    if (w->parent) {
        auto& siblings = w->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    }
    // Erasing the map entry frees the Window; any pointer to it is invalid after this.
    windows_.erase(reinterpret_cast<uintptr_t>(handle));
    return true;
}

}  // namespace ce
