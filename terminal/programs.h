// The programs of the simulated terminal, one row each: the name of its
// executable (beside terminal-sim) and what it is, as the home screen, the
// runner's messages and --help say. A new program is its folder and a row.
#pragma once
#include <string>
#include <vector>

namespace terminal {

struct ProgramSpec {
    std::string name;   // "Velkin"
    std::string about;  // "the device-ID tool"
};

const std::vector<ProgramSpec>& TerminalPrograms();
// The programs' names joined with `separator`: "Velkin|Tarnell".
std::string ProgramNames(const std::string& separator);

}  // namespace terminal
