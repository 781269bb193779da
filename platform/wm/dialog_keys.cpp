// The dialog manager's share of the window manager: what a key does in a
// modal dialog, as IsDialogMessage and the edit control do it on the
// terminal. Tab order is template order among the WS_TABSTOP controls; a
// group runs from a WS_GROUP control to the next.
#include <vector>

#include "kernel/kernel.h"
#include "trace/events.h"
#include "wm/edit_control.h"
#include "wm/window_manager.h"

namespace ce {

namespace {

bool IsPushButton(const Window& w) {
    DWORD type = w.style & 0x0F;
    return w.kind == WindowKind::Button && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// The character a control's text marks with '&' ("&&" is an ampersand), 0 for none.
char16_t MnemonicOf(const std::u16string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1];
        ++i;
    }
    return 0;
}

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// A control the arrows may move to: statics take no focus.
bool TakesArrowFocus(const Window& w) { return w.Visible() && w.Enabled() && w.kind != WindowKind::Static; }

// The controls of the group `member` is in, in template order.
std::vector<Window*> GroupOf(const Window& dialog, const Window& member) {
    std::vector<Window*> group;
    for (Window* c : dialog.children) {
        if ((c->style & WS_GROUP) && !group.empty()) {
            bool done = false;
            for (Window* g : group) done |= g == &member;
            if (done) break;
            group.clear();
        }
        group.push_back(c);
    }
    return group;
}

// The next (step 1) or previous (-1) of `from` among the controls that
// pass `fits`, wrapping; the first or last one when `from` is not among them.
template <typename Fits>
Window* Next(const std::vector<Window*>& controls, const Window* from, int step, Fits fits) {
    std::vector<Window*> stops;
    for (Window* c : controls)
        if (fits(*c) || c == from) stops.push_back(c);
    int n = static_cast<int>(stops.size()), at = -1;
    for (int i = 0; i < n; ++i)
        if (stops[i] == from) at = i;
    for (int k = 1; k <= n; ++k) {
        int i = at < 0 ? (step > 0 ? k - 1 : n - k) : ((at + step * k) % n + n) % n;
        if (fits(*stops[i])) return stops[i];
    }
    return nullptr;
}

}  // namespace

Window* WindowManager::FocusedIn(const Window& dialog) const {
    Window* w = Find(focus_);
    return w && w->parent == &dialog ? w : nullptr;
}

void WindowManager::FocusControl(Window& control, bool selectAll) {
    SetFocus(control.handle);
    if (selectAll && control.kind == WindowKind::Edit) edit::SelectAll(control);
}

void WindowManager::EditChanged(Window& dialog, Window& box, std::u16string text) {
    SetText(box, std::move(text));  // the caret and selection stay as the edit left them
    Kernel::Get().transcript.Emit(trace::Event(trace::ev::setText).Num("id", box.id).Text("text", box.text));
    Send(dialog.handle, WM_COMMAND, MAKEWPARAM(box.id, EN_CHANGE), reinterpret_cast<LPARAM>(box.handle));
}

void WindowManager::PressDefault(Window& dialog, Window* focused) {
    // A focused push button is the default; otherwise the template's
    // BS_DEFPUSHBUTTON, and without one IDOK.
    Window* button = focused && IsPushButton(*focused) ? focused : nullptr;
    if (!button)
        for (Window* c : dialog.children)
            if (c->kind == WindowKind::Button && (c->style & 0x0F) == BS_DEFPUSHBUTTON && c->Enabled()) button = c;
    int id = button ? button->id : IDOK;
    if (!button) button = Control(dialog, IDOK);
    Send(dialog.handle, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button ? button->handle : nullptr));
}

bool WindowManager::Mnemonic(Window& dialog, Window* focused, char16_t c) {
    // From the control after the focus, wrapping, as the dialog manager looks.
    const auto& all = dialog.children;
    size_t start = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == focused) start = i + 1;
    for (size_t k = 0; k < all.size(); ++k) {
        Window* w = all[(start + k) % all.size()];
        if (!w->Visible() || !w->Enabled()) continue;
        if (w->kind != WindowKind::Static && w->kind != WindowKind::Button) continue;
        char16_t marked = MnemonicOf(w->text);
        if (!marked || Upper(marked) != Upper(c)) continue;
        if (w->kind == WindowKind::Button) {
            Send(w->handle, BM_CLICK, 0, 0);
        } else if (Window* next = Next(all, w, 1, [](const Window& x) { return x.TabStop(); })) {
            // A label hands the focus on to the control after it.
            FocusControl(*next, true);
        }
        return true;
    }
    return false;
}

void WindowManager::PressKey(Window& dialog, const UserAction& a) {
    Window* focused = FocusedIn(dialog);
    bool inEdit = focused && focused->kind == WindowKind::Edit;
    switch (a.key) {
        case DialogKey::Tab:
        case DialogKey::ShiftTab:
            if (Window* next = Next(dialog.children, focused, a.key == DialogKey::Tab ? 1 : -1,
                                    [](const Window& w) { return w.TabStop(); }))
                FocusControl(*next, true);
            return;
        case DialogKey::Enter: PressDefault(dialog, focused); return;
        case DialogKey::Esc:
            Send(dialog.handle, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return;
        case DialogKey::Space:
            // The space the key types goes to the dialog manager before the
            // key is let go: a control marked "& " takes it, and the button
            // loses the focus and so is not pressed.
            if (!inEdit && Mnemonic(dialog, focused, u' ')) return;
            if (focused && focused->kind == WindowKind::Button) {
                Send(focused->handle, BM_CLICK, 0, 0);
                return;
            }
            break;
        case DialogKey::Char:
            if (!inEdit && !a.text.empty() && Mnemonic(dialog, focused, a.text[0])) return;
            break;
        case DialogKey::Up:
        case DialogKey::Down:
        case DialogKey::Left:
        case DialogKey::Right:
            // An edit box takes the arrows; elsewhere they move among the group.
            if (focused && !inEdit) {
                int step = a.key == DialogKey::Down || a.key == DialogKey::Right ? 1 : -1;
                if (Window* next = Next(GroupOf(dialog, *focused), focused, step, TakesArrowFocus))
                    FocusControl(*next, true);
                return;
            }
            break;
        default: break;
    }
    if (!inEdit) return;  // a character, Home, End, Backspace or Delete reaches only an edit box
    if (auto text = edit::Key(*focused, a.key, a.text)) EditChanged(dialog, *focused, std::move(*text));
}

void WindowManager::TypeInto(Window& dialog, const UserAction& a) {
    Window* focused = FocusedIn(dialog);
    if (!focused || focused->kind != WindowKind::Edit) return;
    if (auto text = edit::Type(*focused, a.text)) EditChanged(dialog, *focused, std::move(*text));
}

}  // namespace ce
