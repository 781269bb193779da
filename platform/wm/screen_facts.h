// What a script's actions and checks look at on the screen, however it is
// drawn: the host's window manager gathers it from its windows, a program
// under Wine from what its agent reports. The rules and their wording are
// here once, so both say the same.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "wm/front_end.h"
#include "wm/user_action.h"

namespace ce {

struct ControlFacts {
    enum class Kind { Edit, Button, Other };
    int id = 0;
    Kind kind = Kind::Other;
    bool visible = false, enabled = false, tabStop = false;
    std::u16string text;
};

struct ScreenFacts {
    std::optional<std::string> dialog;     // `dialog 102 "Velkin"`: the dialog open, under any box
    std::vector<ControlFacts> controls;    // its controls, in template order
    std::optional<int> focus;              // the focused control's id
    std::optional<std::u16string> box;     // the text of the message box in front

    const ControlFacts* Find(int id) const;
    // "no control 1009 (the dialog has 1000, 1001)": ids of -1 are left out.
    std::string NoControl(int id) const;
};

// `dialog 102 "Velkin"`.
std::string DescribeDialog(int id, const std::u16string& caption);
// Why the action does not fit the dialog in front, if it does not.
std::optional<std::string> ActionMisfit(const UserAction& action, const ScreenFacts& screen);
// What a check finds, if it does not hold: of the screen, or of the terminal's state.
std::optional<std::string> CheckMismatch(const UserAction& check, const ScreenFacts& screen);

// What the user's next action comes to on the screen in front; the same
// rules wherever the screen is drawn.
struct Turn {
    enum class Kind {
        Check,     // a check: make it
        Reject,    // it does not fit: `why`
        Wait,      // idle time passes
        Act,       // the dialog in front takes it
        Dismiss,   // the message box in front is dismissed (its only button is OK)
        Nothing,   // a key the box in front takes without effect
        LeftOpen,  // the input ended with the window in front still open
    };
    Kind kind;
    std::string why;
};
Turn TurnOf(const UserAction& action, const ScreenFacts& screen);

// Records a check's outcome and tells the front end of one that did not hold.
bool ReportCheck(const UserAction& check, const std::optional<std::string>& found, FrontEnd* frontEnd);
// Records an action that did not fit and tells the front end.
void ReportRejection(const UserAction& action, const std::string& why, FrontEnd* frontEnd);
// Records that the input ended with the window in front open and tells the
// front end; what it was ("dialog 102 \"Velkin\"", "message box \"...\"").
std::string ReportLeftOpen(const ScreenFacts& screen, FrontEnd* frontEnd);

}  // namespace ce
