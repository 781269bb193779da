// What a program under Wine shows, as its agent describes it between two of
// its messages, and the script's next step decided against it: the same
// turns, checks, rejections and transcript events as the host's window
// manager makes (wm/screen_facts.h), for a dialog the host never drew.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "bridge/verbs.h"
#include "wm/screen_facts.h"
#include "wm/scripted_front_end.h"

namespace terminal::wine {

// The agent's "next" request (bridge::verbs::Next), its words read; nothing
// when a control's word is malformed.
std::optional<ce::ScreenFacts> ParseScreen(const ce::bridge::Line& next);

// Plays the script against the screens the agent shows. Each answer is one
// line for the agent: the action to do as a script's line, "close" for the
// window in front when the script has nothing more for it, or "end".
class ScriptPlayer {
public:
    explicit ScriptPlayer(ce::ScriptedFrontEnd& script) : script_(script) {}
    std::string Answer(const ce::ScreenFacts& screen);
    // The program set a control's text itself.
    void ProgramSetText(int id, const std::u16string& text) { known_[id] = text; }

private:
    void NoteEdits(const ce::ScreenFacts& screen);

    ce::ScriptedFrontEnd& script_;
    std::map<int, std::u16string> known_;  // each edit box's text as last recorded
};

}  // namespace terminal::wine
