#include "wm/session_recorder.h"

#include "text/utf.h"

namespace ce {

namespace {

// A key that edits the text of the box it is pressed in: it is part of
// what the box ends up holding, not a step of its own.
bool Edits(const UserAction& action) {
    if (action.kind == UserAction::Kind::Type) return true;
    if (action.kind != UserAction::Kind::Key) return false;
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

const ControlFacts* FocusedEdit(const ScreenFacts& screen) {
    if (screen.box || !screen.focus) return nullptr;
    const ControlFacts* focused = screen.Find(*screen.focus);
    return focused && focused->kind == ControlFacts::Kind::Edit ? focused : nullptr;
}

UserAction Expect(Check check, int id = 0, std::u16string text = {}) {
    UserAction a;
    a.kind = UserAction::Kind::Expect;
    a.check = check;
    a.id = id;
    a.text = std::move(text);
    return a;
}

}  // namespace

void SessionRecorder::Acting(const UserAction& action, const ScreenFacts& screen) {
    if (const ControlFacts* box = FocusedEdit(screen); box && Edits(action)) {
        if (typingInto_ && *typingInto_ != box->id) EndTyping(screen);
        typingInto_ = box->id;
        return;
    }
    EndTyping(screen);
    if (action.kind == UserAction::Kind::EndOfInput) return;
    Write(action);
}

void SessionRecorder::Check(const ScreenFacts& screen) {
    EndTyping(screen);
    if (screen.box) {
        Write(Expect(Check::Box, 0, *screen.box));
        return;
    }
    if (!screen.focus) return;
    Write(Expect(Check::Focus, *screen.focus));
    if (const ControlFacts* focused = screen.Find(*screen.focus); focused && focused->kind == ControlFacts::Kind::Edit)
        Write(Expect(Check::Text, focused->id, focused->text));
}

void SessionRecorder::Ended(const std::vector<std::pair<std::string, std::string>>& changed) {
    for (const auto& [name, value] : changed) {
        UserAction a = Expect(Check::State);
        a.name = name;
        a.text = text::Utf8ToUtf16(value).value_or(u"?");
        Write(a);
    }
}

void SessionRecorder::EndTyping(const ScreenFacts& screen) {
    if (!typingInto_) return;
    int id = *typingInto_;
    typingInto_.reset();
    const ControlFacts* box = screen.Find(id);
    if (!box) return;
    UserAction a;
    a.kind = UserAction::Kind::SetText;
    a.id = id;
    a.text = box->text;
    Write(a);
}

void SessionRecorder::Write(const UserAction& action) { write_(action.Describe(UserAction::kWhole)); }

}  // namespace ce
