// What a script says it runs, in the header lines before its first action:
// the program, the run's options and the state to start from.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sim/options.h"
#include "wm/script.h"

namespace terminal {

struct ScriptHeader {
    // A header line's one word, and its line.
    struct Named {
        int line = 0;
        std::string word;
    };
    std::optional<Named> program;        // a name, or a path relative to the script
    std::vector<ScriptOptions> options;  // a line of options each
    std::optional<Named> state;          // a folder relative to the script
};

// The header of a script; the line and why when a line of it is malformed
// or says again what an earlier one said.
std::variant<ScriptHeader, ce::ScriptError> ReadScriptHeader(std::string_view text);

// `path` as the script names it: relative to the script's folder (the
// working folder for a script on standard input, `script` "-").
std::string BesideScript(const std::string& script, const std::string& path);

}  // namespace terminal
