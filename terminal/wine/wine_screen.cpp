#include "wine/wine_screen.h"

#include "bridge/wire.h"
#include "kernel/kernel.h"
#include "text/excerpt.h"
#include "text/utf.h"
#include "trace/events.h"
#include "wm/dialog_key.h"
#include "wm/window_manager.h"

namespace terminal::wine {

using ce::UserAction;
using K = ce::UserAction::Kind;
namespace bridge = ce::bridge;

namespace {

std::string Quoted(const std::u16string& text) { return ce::text::Quoted(ce::text::Utf16ToUtf8(text)); }

std::optional<std::u16string> TextWord(std::string_view word) {
    if (word == bridge::kNone) return std::u16string();
    return bridge::UnhexUnits(word);
}

std::string DialogWhat(const Screen& s) { return "dialog " + std::to_string(s.dialogId) + " \"" + ce::text::Utf16ToUtf8(s.caption) + "\""; }

void Emit(ce::trace::Event e) { ce::Kernel::Get().transcript.Emit(std::move(e)); }

}  // namespace

const Control* Screen::Find(int id) const {
    for (const Control& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

std::optional<Screen> ParseScreen(std::string_view line) {
    auto words = bridge::Words(line);
    if (words.size() < 6 || words[0] != "next" || (words[1] != "dialog" && words[1] != "box")) return std::nullopt;
    Screen s;
    s.box = words[1] == "box";
    auto id = bridge::Number(words[2]);
    auto caption = TextWord(words[3]);
    auto boxText = TextWord(words[4]);
    if (!id || !caption || !boxText) return std::nullopt;
    s.dialogId = static_cast<int>(*id), s.caption = *caption, s.boxText = *boxText;
    if (words[5] != bridge::kNone) {
        auto focus = bridge::Number(words[5]);
        if (!focus) return std::nullopt;
        s.focus = static_cast<int>(*focus);
    }
    for (size_t i = 6; i < words.size(); ++i) {
        std::string_view w = words[i];
        size_t a = w.find(':'), b = w.find(':', a + 1), c = w.find(':', b + 1);
        if (c == std::string_view::npos || b != a + 2) return std::nullopt;
        Control control;
        auto cid = bridge::Number(w.substr(0, a));
        auto text = TextWord(w.substr(c + 1));
        if (!cid || !text) return std::nullopt;
        control.id = static_cast<int>(*cid), control.kind = w[a + 1], control.text = *text;
        std::string_view flags = w.substr(b + 1, c - b - 1);
        control.visible = flags.find('v') != std::string_view::npos;
        control.enabled = flags.find('e') != std::string_view::npos;
        control.tabStop = flags.find('t') != std::string_view::npos;
        s.controls.push_back(std::move(control));
    }
    return s;
}

void ScriptPlayer::Reject(const UserAction& a, const std::string& why) {
    Emit(ce::trace::Event(ce::trace::ev::scriptError).Num("line", a.line).Utf8("error", why));
    frontEnd_.Rejected(a, why);
}

// An edit box whose text the user changed since it was last recorded.
void ScriptPlayer::NoteEdits(const Screen& screen) {
    for (const Control& c : screen.controls) {
        if (c.kind != 'e') continue;
        auto known = known_.find(c.id);
        if (known != known_.end() && known->second == c.text) continue;
        if (known != known_.end()) Emit(ce::trace::Event(ce::trace::ev::setText).Num("id", c.id).Text("text", c.text));
        known_[c.id] = c.text;
    }
}

std::optional<std::string> ScriptPlayer::Validate(const Screen& s, const UserAction& a) const {
    if (a.kind == K::SetText || a.kind == K::Click || a.kind == K::Focus) {
        const Control* control = s.Find(a.id);
        if (!control) {
            std::vector<int> ids;
            for (const Control& c : s.controls) ids.push_back(c.id);
            return DialogWhat(s) + " has " + ce::NoControlPhrase(a.id, ids);
        }
        if (!control->visible || !control->enabled) return "control " + std::to_string(a.id) + " is hidden or disabled";
        if (a.kind == K::SetText && control->kind != 'e') return "control " + std::to_string(a.id) + " is not an edit box";
        if (a.kind == K::SetText && a.text.find(u'\0') != std::u16string::npos)
            return "an edit box takes no U+0000: a user cannot type one";
        if (a.kind == K::Click && control->kind != 'b') return "control " + std::to_string(a.id) + " is not a button";
        if (a.kind == K::Focus && !control->tabStop) return "control " + std::to_string(a.id) + " takes no focus";
    }
    if (a.kind == K::Dismiss) return std::string("no message box is open");
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::Mismatch(const Screen& s, const UserAction& a) const {
    switch (a.check) {
        case ce::Check::Text: {
            const Control* control = s.Find(a.id);
            if (!control) {
                std::vector<int> ids;
                for (const Control& c : s.controls) ids.push_back(c.id);
                return ce::NoControlPhrase(a.id, ids);
            }
            if (control->text == a.text) return std::nullopt;
            return Quoted(control->text);
        }
        case ce::Check::Focus:
            if (s.focus && *s.focus == a.id) return std::nullopt;
            return s.focus ? "the focus on control " + std::to_string(*s.focus) : "no control with the focus";
        case ce::Check::Box:
            if (s.box && s.boxText == a.text) return std::nullopt;
            return s.box ? "a message box saying " + Quoted(s.boxText) : "no message box";
        case ce::Check::NoBox:
            if (!s.box) return std::nullopt;
            return "a message box saying " + Quoted(s.boxText);
        case ce::Check::State: return ce::SettingMismatch(a);
    }
    return std::string("an unknown check");
}

std::string ScriptPlayer::Answer(const Screen& s) {
    NoteEdits(s);
    ce::WindowManager& none = ce::WindowManager::Get();
    while (true) {
        UserAction a = frontEnd_.NextAction(none);
        if (a.kind == K::Expect) {
            ce::ReportCheck(a, Mismatch(s, a), &frontEnd_);
            continue;
        }
        if (a.kind == K::EndOfInput) {
            std::string what = s.box ? "message box " + Quoted(s.boxText) : DialogWhat(s);
            Emit(ce::trace::Event(ce::trace::ev::leftOpen).Utf8("what", what));
            frontEnd_.LeftOpen(what);
            return "close";
        }
        if (s.box) {
            // The box's only button is OK: Enter, Space and Esc all press it.
            bool presses = a.kind == K::Key && (a.key == ce::DialogKey::Enter || a.key == ce::DialogKey::Space ||
                                                a.key == ce::DialogKey::Esc);
            if (a.kind == K::Dismiss || a.kind == K::Key || a.kind == K::Wait) {
                Emit(ce::UserEvent(a));
                if (a.kind == K::Wait) ce::Kernel::Get().Wait(a.ms);
                if (a.kind == K::Dismiss || presses) return "dismiss";
                continue;
            }
            Reject(a, std::string("a message box is in front; ") + UserAction::Name(a.kind) +
                          " does not reach the dialog until it is dismissed");
            continue;
        }
        if (auto why = Validate(s, a)) {
            Reject(a, *why);
            continue;
        }
        Emit(ce::UserEvent(a));
        switch (a.kind) {
            case K::Wait: ce::Kernel::Get().Wait(a.ms); continue;
            case K::SetText: return "set-text " + std::to_string(a.id) + " " + bridge::HexUnits(a.text);
            case K::Click: return "click " + std::to_string(a.id);
            case K::Focus: return "focus " + std::to_string(a.id) + " " + std::to_string(a.caret);
            case K::Key:
                return std::string("key ") + ce::KeyName(a.key) + " " + (a.text.empty() ? "-" : bridge::HexUnits(a.text));
            case K::Type: return "type " + bridge::HexUnits(a.text);
            case K::Ok: return "ok";
            case K::Cancel: return "cancel";
            default: continue;
        }
    }
}

}  // namespace terminal::wine
