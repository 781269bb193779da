// What the user does, or a script checks, at the terminal's screen: one
// action, as a script's line gives it, a key or a click of the screen makes
// it, and the transcript records it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "text/excerpt.h"
#include "wm/dialog_key.h"

namespace ce {

using text::kExcerptCharacters;

// What a script may check of the screen or the terminal.
enum class Check { Text, Focus, Box, NoBox, State };

struct UserAction {
    // Key: one key, handled as the dialog manager does; Type: text typed or
    // pasted into the focused edit box at once; Expect: a check, no action;
    // Header: a line before the first action saying what the script runs,
    // which the runner reads and the program passes over.
    enum class Kind { SetText, Click, Focus, Ok, Cancel, Dismiss, Wait, Key, Type, Expect, Header, EndOfInput };
    Kind kind = Kind::EndOfInput;
    int id = 0;
    std::u16string text;  // set-text's and type's text; a Char key's character; what a check expects
    uint32_t ms = 0;
    DialogKey key = DialogKey::Tab;
    Check check = Check::Text;
    std::string name;     // expect-state: the setting; a header line: its verb
    std::vector<std::string> words;  // a header line's words, in UTF-8
    int caret = -1;       // Focus from a click into an edit box: the caret there (UTF-16 units)
    int line = 0;         // where the action came from, for messages; 0 if nowhere

    // Its verb, as the transcript names the action: "set-text", "type".
    static const char* Name(Kind kind);
    // The action as a script's line says it ("key Tab", "expect-text 1000
    // \"ABC\""), which the script's parser reads back to the same action.
    // Each text of more than `maxCharacters` characters is cut and marked
    // outside its quotes ("…" and its length), so that a shortened line is
    // never taken for the action. Messages and the account use the default.
    std::string Describe(size_t maxCharacters = kExcerptCharacters) const;
    static constexpr size_t kWhole = std::string::npos;
};

}  // namespace ce
