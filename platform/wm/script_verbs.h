// The script's vocabulary, one row a verb: what follows it on its line, the
// action or check it makes, and its line in --help. The parser, the writer
// of an action's line (UserAction::Describe), terminal-sim's help and the
// agent of a program under Wine all read this table; a new verb is a row
// here and its handling where actions are carried out.
#pragma once
#include <span>
#include <string_view>

#include "wm/user_action.h"

namespace ce {

// What follows a verb on its line.
enum class VerbArgs {
    None,       // ok
    Id,         // click 1001
    IdText,     // set-text 1000 "TEXT"
    Text,       // expect-box "TEXT"
    Key,        // key Tab; key "#"
    Ms,         // wait 100
    NameValue,  // expect-state gprs-power on
    Word,       // program Velkin; state "my state"
    Words,      // options --refuse FIO1: "--device-id" "A B"
};

// What an action must find on the screen in front to fit it.
enum class VerbTarget {
    None,
    EditBox,     // the control ID is a visible, enabled edit box
    Button,      // ... a button
    TabStop,     // ... a control that takes the focus
    MessageBox,  // a message box is in front
};

struct ScriptVerb {
    std::string_view name;
    UserAction::Kind kind;
    Check check;              // what a check verb checks
    VerbArgs args;
    VerbTarget target;
    std::string_view usage;   // the line as --help shows it: set-text ID "TEXT"
    std::string_view help;    // what it does, for --help; {keys} names the keys
    bool scripted = true;     // false: made by the screen only, never read from a script
};

// Every verb: the header's, the actions, the checks, then the screen's own.
std::span<const ScriptVerb> ScriptVerbs();
// The verb a script may use by that name; null for none.
const ScriptVerb* FindScriptVerb(std::string_view name);
// The row that writes `action`; null for the end of input.
const ScriptVerb* VerbOf(const UserAction& action);

}  // namespace ce
