// A script of user actions and checks, one a line, each a verb of the
// table in wm/script_verbs.h and what its row says follows it; '#' starts a
// comment; texts are JSON string literals.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "wm/user_action.h"

namespace ce {

// The most a script may hold, in all and on one line; a longer one is refused
// before anything runs.
inline constexpr size_t kMaxScriptBytes = 16u << 20;
inline constexpr size_t kMaxScriptLineBytes = 1u << 20;

struct ScriptError {
    int line = 0;
    std::string message;
};

// The first malformed line, if any, without keeping the actions.
std::optional<ScriptError> CheckScript(std::string_view text);

// One line: its action, nothing for a blank or comment line, or the error.
std::variant<std::optional<UserAction>, ScriptError> ParseScriptLine(std::string_view line, int lineNumber);

// Hands out a script's actions one at a time, parsing each line as it goes,
// so a long script costs its text, once, and no more. Header lines, which
// must come before the first action, are passed over. The text is the
// caller's, and must outlive the reader.
class ScriptReader {
public:
    explicit ScriptReader(std::string_view text) : text_(text) {}
    // The next action; nothing at the end or at a malformed line.
    std::optional<UserAction> Next();
    // The malformed line that stopped the reading, if one did.
    const std::optional<ScriptError>& error() const { return error_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 0;
    int firstAction_ = 0;  // the line of the first action; 0 while in the header
    std::optional<ScriptError> error_;
};

}  // namespace ce
