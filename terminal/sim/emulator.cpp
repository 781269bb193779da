/*
 * Reads the emulator command from the environment and replaces the process with a program, either
 * directly or as the arguments of that command.
 */
#include "sim/emulator.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace terminal {

std::vector<std::string> EmulatorCommand() {
    std::vector<std::string> words;
    const char* value = std::getenv(kEmulatorVariable);
    std::string word;
    // Splits only at spaces; an unset variable reads as empty, and runs of spaces make no empty
    // words, so " a  b " gives {"a", "b"}.
    for (const char* c = value ? value : ""; ; ++c) {
        if (*c && *c != ' ') {
            word += *c;
            continue;
        }
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
        if (!*c) break;
    }
    return words;
}

std::string ExecProgram(const std::string& path, char* const argv[]) {
    std::vector<std::string> words = EmulatorCommand();
    if (words.empty()) {
        execv(path.c_str(), argv);
        return std::strerror(errno);
    }
    // The emulator takes the executable's path in place of argv[0]; the
    // program knows itself by the path's last part, its name.
    std::vector<char*> args;
    for (auto& w : words) args.push_back(w.data());
    args.push_back(const_cast<char*>(path.c_str()));
    // argv[0] is skipped since the path takes its place: with words {"qemu-arm"}, path /p/x and
    // argv {"x", "-v"}, this runs qemu-arm /p/x -v.
    for (char* const* a = argv[0] ? argv + 1 : argv; *a; ++a) args.push_back(*a);
    args.push_back(nullptr);
    execvp(args[0], args.data());
    return words[0] + " (" + kEmulatorVariable + "): " + std::strerror(errno);
}

}  // namespace terminal
