// What a person does on the screen, written as a script's lines as they do
// it, by the one writer the script's parser reads back (UserAction's
// Describe): typing into an edit box as one set-text of the box's whole text
// once the person acts elsewhere; the keys that move or press (Tab, Enter,
// Esc, the arrows, Space) as key lines; clicks, the caption's OK and close,
// and a box's dismissal as click, ok, cancel and dismiss; checks of what is
// in front on request; and, when the program ends, the settings that
// changed as expect-state lines.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "wm/screen_facts.h"
#include "wm/user_action.h"

namespace ce {

class SessionRecorder {
public:
    // `write` gets each line, without its line end, as soon as it is known.
    explicit SessionRecorder(std::function<void(const std::string&)> write) : write_(std::move(write)) {}

    // The action the person's input makes, before the window manager carries
    // it out on `screen`.
    void Acting(const UserAction& action, const ScreenFacts& screen);
    // A check of what is in front: the box's text when one is up, else the
    // focus and the focused control's text.
    void Check(const ScreenFacts& screen);
    // The program has ended: each setting (its name and value) that changed
    // during the session, as the terminal holds it now.
    void Ended(const std::vector<std::pair<std::string, std::string>>& changed);

private:
    // The edit box typed into, as its text stands now.
    void EndTyping(const ScreenFacts& screen);
    void Write(const UserAction& action);

    std::function<void(const std::string&)> write_;
    std::optional<int> typingInto_;
};

}  // namespace ce
