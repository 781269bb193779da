#include "wine/wine_screen.h"

#include "bridge/wire.h"
#include "kernel/kernel.h"
#include "text/excerpt.h"
#include "text/utf.h"
#include "trace/events.h"
#include "wm/dialog_key.h"
#include "wm/user_event.h"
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

void Emit(ce::trace::Event e) { ce::Kernel::Get().transcript.Emit(std::move(e)); }

// "ID:KIND:FLAGS:TEXT", KIND one of e b s o, FLAGS of v (visible) e (enabled) t (tab stop) or "-".
std::optional<ce::ControlFacts> ParseControl(std::string_view w) {
    size_t a = w.find(':'), b = w.find(':', a + 1), c = w.find(':', b + 1);
    if (c == std::string_view::npos || b != a + 2) return std::nullopt;
    auto id = bridge::Number(w.substr(0, a));
    auto text = TextWord(w.substr(c + 1));
    if (!id || !text) return std::nullopt;
    ce::ControlFacts control;
    control.id = static_cast<int>(*id), control.text = *text;
    if (w[a + 1] == 'e') control.kind = ce::ControlFacts::Kind::Edit;
    if (w[a + 1] == 'b') control.kind = ce::ControlFacts::Kind::Button;
    std::string_view flags = w.substr(b + 1, c - b - 1);
    control.visible = flags.find('v') != std::string_view::npos;
    control.enabled = flags.find('e') != std::string_view::npos;
    control.tabStop = flags.find('t') != std::string_view::npos;
    return control;
}

}  // namespace

std::optional<ce::ScreenFacts> ParseScreen(std::string_view line) {
    auto words = bridge::Words(line);
    if (words.size() < 6 || words[0] != "next" || (words[1] != "dialog" && words[1] != "box")) return std::nullopt;
    auto id = bridge::Number(words[2]);
    auto caption = TextWord(words[3]);
    auto boxText = TextWord(words[4]);
    if (!id || !caption || !boxText) return std::nullopt;
    ce::ScreenFacts s;
    s.dialog = ce::DescribeDialog(static_cast<int>(*id), *caption);
    if (words[1] == "box") s.box = *boxText;
    if (words[5] != bridge::kNone) {
        auto focus = bridge::Number(words[5]);
        if (!focus) return std::nullopt;
        s.focus = static_cast<int>(*focus);
    }
    for (size_t i = 6; i < words.size(); ++i) {
        auto control = ParseControl(words[i]);
        if (!control) return std::nullopt;
        s.controls.push_back(std::move(*control));
    }
    return s;
}

void ScriptPlayer::Reject(const UserAction& a, const std::string& why) {
    Emit(ce::trace::Event(ce::trace::ev::scriptError).Num("line", a.line).Utf8("error", why));
    frontEnd_.Rejected(a, why);
}

// An edit box whose text the user changed since it was last recorded.
void ScriptPlayer::NoteEdits(const ce::ScreenFacts& screen) {
    for (const ce::ControlFacts& c : screen.controls) {
        if (c.kind != ce::ControlFacts::Kind::Edit) continue;
        auto known = known_.find(c.id);
        if (known != known_.end() && known->second == c.text) continue;
        if (known != known_.end()) Emit(ce::trace::Event(ce::trace::ev::setText).Num("id", c.id).Text("text", c.text));
        known_[c.id] = c.text;
    }
}

std::string ScriptPlayer::Answer(const ce::ScreenFacts& s) {
    NoteEdits(s);
    ce::WindowManager& none = ce::WindowManager::Get();
    while (true) {
        UserAction a = frontEnd_.NextAction(none);
        if (a.kind == K::Expect) {
            ce::ReportCheck(a, ce::CheckMismatch(a, s), &frontEnd_);
            continue;
        }
        if (a.kind == K::EndOfInput) {
            std::string what = s.box ? "message box " + Quoted(*s.box) : s.dialog.value_or("the dialog");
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
        if (auto why = ce::ActionMisfit(a, s)) {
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
