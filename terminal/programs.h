// The programs of the simulated terminal, one row each, in the order the
// build declares them (add_terminal_program, which writes the table): the
// name of its executable and what it is, as the home screen, the runner's
// messages and --help say. A new program is its folder and a line in the
// build's list of program folders.
#pragma once
#include <string>
#include <vector>

namespace terminal {

struct ProgramSpec {
    std::string name;       // "Velkin"
    std::string about;      // "the device-ID tool"
    bool testOnly = false;  // built with the tests only, never installed
};

// Every program this build declared.
const std::vector<ProgramSpec>& TerminalPrograms();
// Those of them whose executable is in `folder`: what a run can start.
std::vector<ProgramSpec> ProgramsIn(const std::string& folder,
                                    const std::vector<ProgramSpec>& programs = TerminalPrograms());
// The programs' names joined with `separator` ("Velkin|Tarnell"), the last
// with `last` when given ("Velkin, Tarnell and Echo").
std::string ProgramNames(const std::vector<ProgramSpec>& programs, const std::string& separator,
                         const std::string& last = "");

}  // namespace terminal
