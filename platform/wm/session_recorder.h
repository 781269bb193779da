// What a person does on the screen, written as a script's lines as they do
// it, by the one writer the script's parser reads back (UserAction's
// Describe): typing into an edit box as one set-text of the box's whole text
// once the person acts elsewhere; the keys that move or press (Tab, Enter,
// Esc, the arrows, Space on a button) as key lines; clicks and the caption's
// OK and close as click, ok and cancel; a box closed, by a key or a click,
// as dismiss; checks of what is in front on request; and, when the program
// ends, the settings that changed as expect-state lines. What the screen
// does not take leaves no line, so the lines replay as the session went.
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
    // focus and the focused edit box's text. The lines it wrote, for the
    // person to see.
    std::vector<std::string> Check(const ScreenFacts& screen);
    // The program has ended: each setting (its name and value) that changed
    // during the session, as the terminal holds it now.
    void Ended(const std::vector<std::pair<std::string, std::string>>& changed);
    // The line the typing not yet written comes to on `screen`, if there is
    // some: what a session ended now by a signal would still owe its file.
    std::optional<std::string> Pending(const ScreenFacts& screen) const;

private:
    std::optional<UserAction> Typed(const ScreenFacts& screen) const;
    void EndTyping(const ScreenFacts& screen);
    void Write(const UserAction& action);

    std::function<void(const std::string&)> write_;
    // The edit box typed into, and its text when the typing began.
    struct Typing {
        int id;
        std::u16string before;
    };
    std::optional<Typing> typing_;
};

}  // namespace ce
