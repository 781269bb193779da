#include "user_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace terminal {

namespace {

// The home the local password database (/etc/passwd) names for the user:
// NAME:PASSWORD:UID:GID:GECOS:HOME:SHELL. Read as a file, so that the
// executables, linked whole, need no name-service libraries.
std::optional<std::string> PasswdHome(uid_t uid) {
    std::ifstream passwd("/etc/passwd");
    std::string line;
    while (std::getline(passwd, line)) {
        std::string fields[7];
        size_t start = 0;
        for (int i = 0; i < 7; ++i) {
            size_t end = i < 6 ? line.find(':', start) : line.size();
            if (end == std::string::npos) break;
            fields[i] = line.substr(start, end - start);
            start = end + 1;
        }
        if (fields[2] == std::to_string(uid) && !fields[5].empty() && fields[5][0] == '/') return fields[5];
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home);
    return PasswdHome(getuid());
}

std::optional<std::string> XdgFolder(const char* var, const char* underHome) {
    const char* value = std::getenv(var);
    if (value && *value == '/') return std::string(value);
    auto home = HomeFolder();
    if (!home) return std::nullopt;
    return *home + "/" + underHome;
}

}  // namespace terminal
