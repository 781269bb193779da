/*
 * Holds the table of verbs: the header's, the actions, the checks, and last the screen-only
 * `type`. FindScriptVerb goes from a word in a script to its row, for the parser. VerbOf goes the
 * other way, from a parsed action back to the row that describes it.
 */
#include "wm/script_verbs.h"

namespace ce {

namespace {

using K = UserAction::Kind;

// An action row's check field is never compared; VerbOf reads it only for Expect rows.
constexpr ScriptVerb kVerbs[] = {
    // What the script runs, before its first action; the runner reads them.
    {"program", K::Header, Check::Text, VerbArgs::Word, VerbTarget::None, "program NAME",
     "the program to run: a name, or a path relative to the script"},
    {"options", K::Header, Check::Text, VerbArgs::Words, VerbTarget::None, "options ARG...",
     "the run's options, each a word or a text in double quotes: {options}"},
    {"state", K::Header, Check::Text, VerbArgs::Word, VerbTarget::None, "state DIR",
     "the run starts from a copy of folder DIR (relative to the script), which stays as it is"},
    {"set-text", K::SetText, Check::Text, VerbArgs::IdText, VerbTarget::EditBox, "set-text ID \"TEXT\"",
     "type TEXT into edit box ID"},
    {"click", K::Click, Check::Text, VerbArgs::Id, VerbTarget::Button, "click ID", "press button ID"},
    {"focus", K::Focus, Check::Text, VerbArgs::Id, VerbTarget::TabStop, "focus ID", "move the focus to control ID (Tab)"},
    {"ok", K::Ok, Check::Text, VerbArgs::None, VerbTarget::None, "ok", "the caption bar's OK button"},
    {"cancel", K::Cancel, Check::Text, VerbArgs::None, VerbTarget::None, "cancel", "the close button, or Esc"},
    {"dismiss", K::Dismiss, Check::Text, VerbArgs::None, VerbTarget::MessageBox, "dismiss",
     "press OK on the message box in front"},
    {"wait", K::Wait, Check::Text, VerbArgs::Ms, VerbTarget::None, "wait MS", "idle for MS milliseconds"},
    {"key", K::Key, Check::Text, VerbArgs::Key, VerbTarget::None, "key NAME",
     "press a key as on the screen: {keys}, or one printable character (\"#\" in quotes)"},
    {"expect-text", K::Expect, Check::Text, VerbArgs::IdText, VerbTarget::None, "expect-text ID \"TEXT\"",
     "control ID's whole text"},
    {"expect-focus", K::Expect, Check::Focus, VerbArgs::Id, VerbTarget::None, "expect-focus ID", "the focus is on control ID"},
    {"expect-box", K::Expect, Check::Box, VerbArgs::Text, VerbTarget::None, "expect-box \"TEXT\"", "a message box says TEXT"},
    {"expect-no-box", K::Expect, Check::NoBox, VerbArgs::None, VerbTarget::None, "expect-no-box", "no message box is up"},
    {"expect-state", K::Expect, Check::State, VerbArgs::NameValue, VerbTarget::None, "expect-state NAME VALUE",
     "a setting as its state file has it (device-id as text)"},
    // What the screen makes of typing and pastes: text at the focus at once.
    {"type", K::Type, Check::Text, VerbArgs::Text, VerbTarget::None, "type \"TEXT\"", "", false},
};

}  // namespace

// The whole table, including rows a script may not name.
std::span<const ScriptVerb> ScriptVerbs() { return kVerbs; }

const ScriptVerb* FindScriptVerb(std::string_view name) {
    // Rows not marked scripted are never found by name, so a script line starting with `type` is
    // an unknown action.
    for (const ScriptVerb& v : kVerbs)
        if (v.scripted && v.name == name) return &v;
    return nullptr;
}

const ScriptVerb* VerbOf(const UserAction& a) {
    // The checks share the Expect kind and are told apart by check. Header verbs share Header and
    // are told apart by name. End of input matches no row and gives null.
    for (const ScriptVerb& v : kVerbs)
        if (v.kind == a.kind && (a.kind != K::Expect || v.check == a.check) && (a.kind != K::Header || v.name == a.name))
            return &v;
    return nullptr;
}

}  // namespace ce
