// What a program under Wine shows, as its agent describes it between two of
// its messages, and the script's next step decided against it: the same
// checks, rejections and transcript events as the host's window manager
// makes, for a dialog the host never drew.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "wm/front_end.h"
#include "wm/screen_facts.h"

namespace terminal::wine {

// The agent's "next dialog|box ID CAPTION BOXTEXT FOCUS ID:KIND:FLAGS:TEXT...";
// nothing if malformed.
std::optional<ce::ScreenFacts> ParseScreen(std::string_view line);

// Plays the script against the screens the agent shows. Each answer is one
// line for the agent: the action to do, "close" for the window in front when
// the script has nothing more for it, or "end".
class ScriptPlayer {
public:
    explicit ScriptPlayer(ce::FrontEnd& frontEnd) : frontEnd_(frontEnd) {}
    std::string Answer(const ce::ScreenFacts& screen);
    // The program set a control's text itself.
    void ProgramSetText(int id, const std::u16string& text) { known_[id] = text; }

private:
    void Reject(const ce::UserAction& a, const std::string& why);
    void NoteEdits(const ce::ScreenFacts& screen);

    ce::FrontEnd& frontEnd_;
    std::map<int, std::u16string> known_;  // each edit box's text as last recorded
};

}  // namespace terminal::wine
