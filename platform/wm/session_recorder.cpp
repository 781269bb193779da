#include "wm/session_recorder.h"

#include "text/utf.h"

namespace ce {

namespace {

using K = UserAction::Kind;

// The edit box with the focus on the dialog in front, if any.
const ControlFacts* FocusedEdit(const ScreenFacts& screen) {
    if (screen.box || !screen.focus) return nullptr;
    const ControlFacts* focused = screen.Find(*screen.focus);
    return focused && focused->kind == ControlFacts::Kind::Edit ? focused : nullptr;
}

// An action on the edit box `box` that only changes its text or moves its
// caret: part of what the box ends up holding, not a step of its own.
bool Edits(const UserAction& action, const ControlFacts& box) {
    if (action.kind == K::Type) return true;
    // A click into the box that already has the focus only moves the caret.
    if (action.kind == K::Focus) return action.id == box.id;
    if (action.kind != K::Key) return false;
    switch (action.key) {
        case DialogKey::Char:
        case DialogKey::Space:
        case DialogKey::Backspace:
        case DialogKey::Delete:
        case DialogKey::Left:
        case DialogKey::Right:
        case DialogKey::Home:
        case DialogKey::End: return true;
        default: return false;
    }
}

UserAction Of(K kind, int id = 0) {
    UserAction a;
    a.kind = kind;
    a.id = id;
    return a;
}

UserAction Expect(Check check, int id = 0, std::u16string text = {}) {
    UserAction a = Of(K::Expect, id);
    a.check = check;
    a.text = std::move(text);
    return a;
}

}  // namespace

void SessionRecorder::Acting(const UserAction& action, const ScreenFacts& screen) {
    if (const ControlFacts* box = FocusedEdit(screen); box && Edits(action, *box)) {
        if (typing_ && typing_->id != box->id) EndTyping(screen);
        if (!typing_) typing_ = Typing{box->id, box->text};
        return;
    }
    EndTyping(screen);
    // Text typed where no edit box has the focus goes nowhere.
    if (action.kind == K::Type) return;
    switch (TurnOf(action, screen).kind) {
        case Turn::Kind::Act:
        case Turn::Kind::Wait: Write(action); break;
        // Whichever key or click closed it.
        case Turn::Kind::Dismiss: Write(Of(K::Dismiss)); break;
        // The input ended (the screen was closed): the window in front closes
        // as Cancel would, and the replay must close it so too.
        case Turn::Kind::LeftOpen: Write(Of(screen.box ? K::Dismiss : K::Cancel)); break;
        // Not taken: nothing happened to replay.
        case Turn::Kind::Reject:
        case Turn::Kind::Nothing:
        case Turn::Kind::Check: break;
    }
}

std::vector<std::string> SessionRecorder::Check(const ScreenFacts& screen) {
    EndTyping(screen);
    std::vector<UserAction> checks;
    if (screen.box) {
        checks.push_back(Expect(Check::Box, 0, *screen.box));
    } else if (screen.focus) {
        checks.push_back(Expect(Check::Focus, *screen.focus));
        if (const ControlFacts* box = FocusedEdit(screen)) checks.push_back(Expect(Check::Text, box->id, box->text));
    }
    std::vector<std::string> lines;
    for (const UserAction& check : checks) {
        Write(check);
        lines.push_back(check.Describe());
    }
    return lines;
}

void SessionRecorder::Ended(const std::vector<std::pair<std::string, std::string>>& changed) {
    for (const auto& [name, value] : changed) {
        UserAction a = Expect(Check::State);
        a.name = name;
        a.text = text::Utf8ToUtf16(value).value_or(u"?");
        Write(a);
    }
}

std::optional<UserAction> SessionRecorder::Typed(const ScreenFacts& screen) const {
    if (!typing_) return std::nullopt;
    const ControlFacts* box = screen.Find(typing_->id);
    // Keys that moved the caret and typing undone leave the text as it was.
    if (!box || box->text == typing_->before) return std::nullopt;
    UserAction a = Of(K::SetText, box->id);
    a.text = box->text;
    return a;
}

std::optional<std::string> SessionRecorder::Pending(const ScreenFacts& screen) const {
    auto typed = Typed(screen);
    if (!typed) return std::nullopt;
    return typed->Describe(UserAction::kWhole);
}

void SessionRecorder::EndTyping(const ScreenFacts& screen) {
    auto typed = Typed(screen);
    typing_.reset();
    if (typed) Write(*typed);
}

void SessionRecorder::Write(const UserAction& action) { write_(action.Describe(UserAction::kWhole)); }

}  // namespace ce
