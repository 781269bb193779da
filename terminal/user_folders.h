// Where a user's files go when no option says: the base folders of the XDG
// rules, under the user's home. A relative XDG_* value is ignored, as the
// rules say; a HOME unset or empty gives way to the home the password
// database names, so that nothing lands in the working folder.
#pragma once
#include <optional>
#include <string>

namespace terminal {

// The user's home; nothing when there is none.
std::optional<std::string> HomeFolder();
// $VAR when it is an absolute path, else HOME/underHome; nothing without a home.
std::optional<std::string> XdgFolder(const char* var, const char* underHome);

}  // namespace terminal
