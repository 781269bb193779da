// The keys a dialog takes, by the names scripts and the transcript give them.
#pragma once
#include <optional>
#include <string_view>

namespace ce {

// Char: one printable character, which the action carries as its text.
enum class DialogKey { Tab, ShiftTab, Enter, Esc, Space, Up, Down, Left, Right, Home, End, Backspace, Delete, Char };

// A named key: how scripts and the transcript name it, and the virtual key
// (with Shift or not) a keyboard sends for it.
struct KeySpec {
    DialogKey key;
    const char* name;
    unsigned char virtualKey;
    bool shift;
};
// The key's row; null for a character.
const KeySpec* KeySpecOf(DialogKey key);

// "Shift-Tab"; "Char" for a character, as the transcript names it.
const char* KeyName(DialogKey key);
// The key of that name ("Shift-Tab"); a single character is not a name.
std::optional<DialogKey> KeyFromName(std::string_view name);
// "Tab, Shift-Tab, ..., Delete": every name, for messages and help.
const char* KeyNames();

}  // namespace ce
