// The script reader: any bytes are a script or one error naming a line, and
// every action it reads, and every header line, is written as a line that
// reads back to it.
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
    // The header lines, which the reader passes over, read back as their words.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        auto parsed = ce::ParseScriptLine(std::string_view(text).substr(start, end - start), 1);
        start = end + 1;
        auto* line = std::get_if<std::optional<ce::UserAction>>(&parsed);
        if (!line || !*line || (*line)->kind != ce::UserAction::Kind::Header) continue;
        auto again = ce::ParseScriptLine((*line)->Describe(ce::UserAction::kWhole), 1);
        auto* back = std::get_if<std::optional<ce::UserAction>>(&again);
        if (!back || !*back || (*back)->name != (*line)->name || (*back)->words != (*line)->words) std::abort();
    }
    // The checker and the reader agree on the first bad line.
    if (error.has_value() != reader.error().has_value()) std::abort();
    if (error && (error->line != reader.error()->line || error->line < lines || error->message.find('\n') != std::string::npos))
        std::abort();
    return 0;
}
