// The programs' compiled resources as terminal-sim carries them (the same
// .res each program links): their version and dialog templates, read
// without starting a program.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace terminal {

struct ProgramResources {
    std::string name;
    const uint8_t* begin;
    const uint8_t* end;
};

// Every program built with terminal-sim, in the order they were added.
const std::vector<ProgramResources>& ProgramCatalog();

// "Velkin 1.0.0.1": the program's FileVersion as its version resource stores it.
std::string VersionLine(const ProgramResources& program);
// The program's dialogs and their controls, from the compiled templates:
// id, class, text, tab stop and position in dialog units, one a line.
std::optional<std::string> ControlList(const ProgramResources& program);

}  // namespace terminal
