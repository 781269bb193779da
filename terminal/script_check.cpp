/*
 * Walks a script's actions with the shared reader and rejects any expect-state that names no row's
 * state file, listing the valid names in the error.
 */
#include "script_check.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text/excerpt.h"
#include "text/join.h"

namespace terminal {

std::optional<ce::ScriptError> CheckTerminalScript(std::string_view text, const DeviceTable& table) {
    ce::ScriptReader reader{text};
    while (auto action = reader.Next()) {
        // Only expect-state actions are checked here; every other action is left to the reader.
        if (action->kind != ce::UserAction::Kind::Expect || action->check != ce::Check::State) continue;
        // A setting is named as its state file is.
        if (std::any_of(table.begin(), table.end(), [&](const DeviceSpec& spec) { return spec.file == action->name; }))
            continue;
        std::vector<std::string> names;
        for (const auto& spec : table) names.push_back(spec.file);
        return ce::ScriptError{action->line, "expect-state: no setting " + ce::text::Quoted(action->name) +
                                                 " (the settings are " + ce::text::Join(names, ", ") + ")"};
    }
    // Once the reader yields no more actions, whatever error it holds is returned.
    return reader.error();
}

}  // namespace terminal
