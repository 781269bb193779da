// terminal-sim's options: the input is the arguments, split at zero bytes;
// after a byte 0x01 come the words of a script's header line of options.
// Anything is either a run's options or one line saying what is wrong.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    std::vector<terminal::ScriptOptions> header;
    for (size_t i = 0; i < size; ++i) {
        auto& words = header.empty() ? args : header.back().words;
        if (data[i] == 1 && header.empty())
            header.push_back({3, {std::string()}});
        else if (data[i] == 0)
            words.emplace_back();
        else
            words.back() += static_cast<char>(data[i]);
    }
    auto parsed = terminal::ParseRunnerOptions(args, terminal::RunnerOptionTable(), header);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        // One line of plain text, however long or strange the input.
        if (error->empty() || error->size() > 4000) std::abort();
        for (unsigned char c : *error)
            if (c < 0x20 || c == 0x7F) std::abort();
    }
    return 0;
}
