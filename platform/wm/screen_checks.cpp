// A script's checks of what is on the screen and in the terminal, made
// between two of the user's actions.
#include "kernel/kernel.h"
#include "text/excerpt.h"
#include "text/join.h"
#include "text/utf.h"
#include "trace/events.h"
#include "wm/window_manager.h"

namespace ce {

namespace {

std::string Quoted(const std::u16string& text) { return text::Quoted(text::Utf16ToUtf8(text)); }

}  // namespace

const Window* WindowManager::FrontDialog() const {
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)
        if (it->dialog) return Find(it->dialog);
    return nullptr;
}

const MessageBoxState* WindowManager::FrontBox() const {
    return !modals_.empty() && modals_.back().box ? &*modals_.back().box : nullptr;
}

std::string NoControlPhrase(int id, const std::vector<int>& ids) {
    std::vector<std::string> named;
    for (int c : ids)
        if (c != -1) named.push_back(std::to_string(c));
    return "no control " + std::to_string(id) + " (the dialog has " + (named.empty() ? "none" : text::Join(named, ", ")) + ")";
}

std::string WindowManager::NoControl(const Window& dialog, int id) const {
    std::vector<int> ids;
    for (const Window* c : dialog.children) ids.push_back(c->id);
    return NoControlPhrase(id, ids);
}

std::optional<std::string> WindowManager::Mismatch(const UserAction& a) const {
    const MessageBoxState* box = FrontBox();
    switch (a.check) {
        case Check::Text: {
            const Window* dialog = FrontDialog();
            if (!dialog) return std::string("no dialog open");
            const Window* control = Control(*dialog, a.id);
            if (!control) return NoControl(*dialog, a.id);
            if (control->text == a.text) return std::nullopt;
            return Quoted(control->text);
        }
        case Check::Focus: {
            const Window* focused = Find(focus_);
            if (focused && focused->id == a.id && focused->parent) return std::nullopt;
            return focused && focused->parent ? "the focus on control " + std::to_string(focused->id) : "no control with the focus";
        }
        case Check::Box:
            if (box && box->text == a.text) return std::nullopt;
            return box ? "a message box saying " + Quoted(box->text) : "no message box";
        case Check::NoBox:
            if (!box) return std::nullopt;
            return "a message box saying " + Quoted(box->text);
        case Check::State: return SettingMismatch(a);
    }
    return std::string("an unknown check");
}

std::optional<std::string> SettingMismatch(const UserAction& a) {
    const Board* board = Kernel::Get().board.get();
    std::optional<std::string> value = board ? board->Setting(a.name) : std::nullopt;
    if (!value) return "no setting " + text::Excerpt(a.name) + " on this terminal";
    auto expected = text::Utf8ToUtf16(*value);
    if (expected && *expected == a.text) return std::nullopt;
    return text::Quoted(*value);
}

bool ReportCheck(const UserAction& a, const std::optional<std::string>& found, FrontEnd* frontEnd) {
    trace::Event e(trace::ev::expect);
    e.Utf8("check", a.Describe()).Bool("ok", !found);
    if (found) e.Utf8("found", *found);
    if (a.line) e.Num("line", a.line);
    Kernel::Get().transcript.Emit(std::move(e));
    if (found && frontEnd) frontEnd->CheckFailed(a, *found);
    return !found;
}

bool WindowManager::RunCheck(const UserAction& a) { return ReportCheck(a, Mismatch(a), frontEnd_); }

}  // namespace ce
