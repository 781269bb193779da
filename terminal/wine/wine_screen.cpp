/*
 * ParseScreen turns the agent's "next" words into ScreenFacts. ScriptPlayer::Answer first records
 * the edit boxes the user changed, then takes script actions against that screen until one needs
 * the agent to act. known_ is shared with ProgramSetText, which the bridge calls for the program's
 * own text changes.
 */
#include "wine/wine_screen.h"

#include "bridge/wire.h"
#include "kernel/kernel.h"
#include "trace/events.h"
#include "wm/user_event.h"

namespace terminal::wine {

using ce::UserAction;
namespace bridge = ce::bridge;

namespace {

void Emit(ce::trace::Event e) { ce::Kernel::Get().transcript.Emit(std::move(e)); }

// "ID:KIND:FLAGS:TEXT", KIND one of e b s o, FLAGS of v (visible) e (enabled) t (tab stop) or "-".
std::optional<ce::ControlFacts> ParseControl(std::string_view w) {
    // KIND must be exactly one character, which b != a + 2 rejects otherwise: "3:e:ve:HEX".
    size_t a = w.find(':'), b = w.find(':', a + 1), c = w.find(':', b + 1);
    if (a == std::string_view::npos || c == std::string_view::npos || b != a + 2) return std::nullopt;
    auto id = bridge::Number(w.substr(0, a));
    auto text = bridge::UnhexUnits(w.substr(c + 1));
    // A text of kNone stands for an empty text.
    if (w.substr(c + 1) == bridge::kNone) text = std::u16string();
    if (!id || !text) return std::nullopt;
    ce::ControlFacts control;
    control.id = static_cast<int>(*id), control.text = *text;
    // Kinds s and o leave the kind as ControlFacts starts it.
    if (w[a + 1] == 'e') control.kind = ce::ControlFacts::Kind::Edit;
    if (w[a + 1] == 'b') control.kind = ce::ControlFacts::Kind::Button;
    std::string_view flags = w.substr(b + 1, c - b - 1);
    // Flags may come in any order; "-" contains none and so sets all three false.
    control.visible = flags.find('v') != std::string_view::npos;
    control.enabled = flags.find('e') != std::string_view::npos;
    control.tabStop = flags.find('t') != std::string_view::npos;
    return control;
}

}  // namespace

std::optional<ce::ScreenFacts> ParseScreen(const bridge::Line& next) {
    bool box = next.Word(0) == "box";
    if (!box && next.Word(0) != "dialog") return std::nullopt;
    ce::ScreenFacts s;
    s.dialog = ce::DescribeDialog(static_cast<int>(next.Number(1)), next.Text(2).value_or(u""));
    if (box) s.box = next.Text(3).value_or(u"");
    // A focus word that is not a number leaves the focus unset instead of failing the screen.
    if (auto focus = next.MaybeNumber(4)) s.focus = static_cast<int>(*focus);
    for (size_t i = 5; i < next.size(); ++i) {
        auto control = ParseControl(next.Word(i));
        if (!control) return std::nullopt;
        s.controls.push_back(std::move(*control));
    }
    return s;
}

// An edit box whose text the user changed since it was last recorded.
void ScriptPlayer::NoteEdits(const ce::ScreenFacts& screen) {
    for (const ce::ControlFacts& c : screen.controls) {
        if (c.kind != ce::ControlFacts::Kind::Edit) continue;
        auto known = known_.find(c.id);
        if (known != known_.end() && known->second == c.text) continue;
        // The first time a box is seen its text is only recorded; an event is emitted only for a
        // later change.
        if (known != known_.end()) Emit(ce::trace::Event(ce::trace::ev::setText).Num("id", c.id).Text("text", c.text));
        known_[c.id] = c.text;
    }
}

std::string ScriptPlayer::Answer(const ce::ScreenFacts& s) {
    NoteEdits(s);
    using T = ce::Turn::Kind;
    // Checks, rejections, waits and actions with no effect on the screen are used up here, and the
    // loop goes on to the next script action.
    while (true) {
        UserAction a = script_.Next();
        ce::Turn turn = ce::TurnOf(a, s);
        switch (turn.kind) {
            case T::Check: ce::ReportCheck(a, ce::CheckMismatch(a, s), &script_); continue;
            case T::Reject: ce::ReportRejection(a, turn.why, &script_); continue;
            case T::LeftOpen: ce::ReportLeftOpen(s, &script_); return "close";
            case T::Wait:
                Emit(ce::UserEvent(a));
                ce::Kernel::Get().Wait(a.ms);
                continue;
            case T::Nothing: Emit(ce::UserEvent(a)); continue;
            case T::Dismiss: {
                // Enter, Space or Esc press the box's only button, as its OK does.
                Emit(ce::UserEvent(a));
                UserAction ok;
                ok.kind = UserAction::Kind::Dismiss;
                // The agent is sent a plain Dismiss, whichever key the script pressed.
                return ok.Describe(UserAction::kWhole);
            }
            case T::Act: Emit(ce::UserEvent(a)); return a.Describe(UserAction::kWhole);
        }
    }
}

}  // namespace terminal::wine
