#include "programs.h"

namespace terminal {

const std::vector<ProgramSpec>& TerminalPrograms() {
    static const std::vector<ProgramSpec> programs = {
        {"Velkin", "the device-ID tool"},
        {"Tarnell", "the GPRS, backlight and WLAN tool"},
    };
    return programs;
}

std::string ProgramNames(const std::string& separator) {
    std::string names;
    for (const auto& p : TerminalPrograms()) names += (names.empty() ? "" : separator) + p.name;
    return names;
}

}  // namespace terminal
