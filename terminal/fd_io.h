// Reading a script from a file descriptor (a file or a pipe), within the
// limits a script has, retrying interrupted reads; writing all of a text;
// emptying an output file.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace terminal {

// The whole script into `out`; otherwise why not ("line 3 is over 1 MiB,
// ..."), to follow the script's name. Stops reading at the first limit
// passed, so endless input costs no more than the limit.
std::optional<std::string> ReadScript(int fd, std::string& out);

// Writes all of `text`, retrying interrupted and partial writes; false on an error.
bool WriteAll(int fd, std::string_view text);

// Empties the file behind `fd` when it is a regular file (a pipe or a
// terminal has nothing to empty); false when it cannot be emptied.
bool EmptyFile(int fd);

}  // namespace terminal
