/*
 * Reads a script's header lines (program, options and state) up to its first action. BesideScript
 * resolves the paths the header names against the script's folder.
 */
#include "sim/script_header.h"

namespace terminal {

std::variant<ScriptHeader, ce::ScriptError> ReadScriptHeader(std::string_view text) {
    ScriptHeader header;
    size_t pos = 0;
    // Lines are numbered from 1. A last line with no newline is still read, and a trailing newline
    // adds no extra line.
    for (int line = 1; pos < text.size(); ++line) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        auto parsed = ce::ParseScriptLine(text.substr(pos, eol - pos), line);
        pos = eol + 1;
        if (auto* error = std::get_if<ce::ScriptError>(&parsed)) return *error;
        const auto& action = std::get<std::optional<ce::UserAction>>(parsed);
        if (!action) continue;
        // The header ends at the first action; the reader checks what follows.
        if (action->kind != ce::UserAction::Kind::Header) break;
        // Options lines add up, one entry each, while program and state may each appear only once.
        if (action->name == "options") {
            header.options.push_back({line, action->words});
            continue;
        }
        // Any header verb other than options or program fills the state slot.
        auto& slot = action->name == "program" ? header.program : header.state;
        if (slot)
            return ce::ScriptError{line, action->name + " again: line " + std::to_string(slot->line) + " gave it already"};
        if (action->words.front().empty())
            return ce::ScriptError{line, action->name + " needs " + (action->name == "program" ? "a name or a path" : "a folder")};
        slot = ScriptHeader::Named{line, action->words.front()};
    }
    return header;
}

std::string BesideScript(const std::string& script, const std::string& path) {
    // An absolute path, or any path in a script read from standard input, is used as given. For
    // the script "tests/a.script", the path "b" becomes "tests/b".
    if (path.front() == '/' || script == "-") return path;
    size_t slash = script.rfind('/');
    return slash == std::string::npos ? path : script.substr(0, slash + 1) + path;
}

}  // namespace terminal
