// What terminal-sim tells of a program from its compiled resources, read
// from the program's file without starting it: its version and its dialogs.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "resources/res_file.h"
#include <windows.h>

namespace terminal {

// "Velkin 1.0.0.1": the program's FileVersion as its version resource stores it.
std::string VersionLine(const std::string& name, const std::vector<ce::res::ResourceEntry>& entries);
// The program's dialogs and their controls, from the compiled templates:
// id, class, text, tab stop and position in dialog units, one a line.
std::optional<std::string> ControlList(const std::vector<ce::res::ResourceEntry>& entries, UINT codePage);

}  // namespace terminal
