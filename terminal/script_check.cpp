#include "script_check.h"

#include <string>

#include "text/excerpt.h"

namespace terminal {

std::optional<ce::ScriptError> CheckTerminalScript(std::string_view text, const DeviceTable& table) {
    ce::ScriptReader reader{std::string(text)};
    while (auto action = reader.Next()) {
        if (action->kind != ce::UserAction::Kind::Expect || action->check != ce::Check::State) continue;
        bool known = false;
        std::string names;
        for (const auto& spec : table) {
            known |= spec.file == action->name;
            names += (names.empty() ? "" : ", ") + spec.file;
        }
        if (!known)
            return ce::ScriptError{action->line, "expect-state: no setting \"" + ce::text::Excerpt(action->name) +
                                                     "\" (the settings are " + names + ")"};
    }
    return reader.error();
}

}  // namespace terminal
