// The script reader: any bytes are a script or one error naming a line, and
// every action it reads is written as a line that reads back to it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "wm/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto error = ce::CheckScript(text);
    ce::ScriptReader reader(text);
    int lines = 0;
    while (auto action = reader.Next()) {
        lines = action->line;
        // An action as messages quote it stays on one line.
        if (action->Describe().find('\n') != std::string::npos) std::abort();
        auto again = ce::ParseScriptLine(action->Describe(ce::UserAction::kWhole), action->line);
        auto* back = std::get_if<std::optional<ce::UserAction>>(&again);
        if (!back || !*back || (*back)->kind != action->kind || (*back)->check != action->check ||
            (*back)->id != action->id || (*back)->text != action->text || (*back)->name != action->name ||
            (*back)->key != action->key || (*back)->ms != action->ms)
            std::abort();
    }
    // The checker and the reader agree on the first bad line.
    if (error.has_value() != reader.error().has_value()) std::abort();
    if (error && (error->line != reader.error()->line || error->line < lines || error->message.find('\n') != std::string::npos))
        std::abort();
    return 0;
}
