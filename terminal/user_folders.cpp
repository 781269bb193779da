#include "user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace terminal {

std::optional<std::string> HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home);
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir == '/')
        return std::string(entry->pw_dir);
    return std::nullopt;
}

std::optional<std::string> XdgFolder(const char* var, const char* underHome) {
    const char* value = std::getenv(var);
    if (value && *value == '/') return std::string(value);
    auto home = HomeFolder();
    if (!home) return std::nullopt;
    return *home + "/" + underHome;
}

}  // namespace terminal
