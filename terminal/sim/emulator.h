// Starting the terminal's programs through a user-mode emulator. A build for
// another CPU (the ARM build, cmake/ArmToolchain.cmake) runs here under
// qemu-user; a process it runs cannot exec another executable of that CPU
// unless the kernel has a binfmt handler for it, and most machines have
// none. TERMINAL_SIM_EMULATOR names the emulator's command (words split at
// spaces, e.g. "qemu-arm-static"): terminal-sim then starts the programs,
// and wine-bridge, through it. Unset or empty, they are exec'd directly.
#pragma once
#include <string>
#include <vector>

namespace terminal {

inline constexpr const char* kEmulatorVariable = "TERMINAL_SIM_EMULATOR";

// The emulator's words from the environment; empty when none is named.
std::vector<std::string> EmulatorCommand();

// Replaces this process with the executable at `path`, given `argv`
// (argv[0] first, null-terminated), through the emulator when one is named.
// Returns only when that fails: why, naming the emulator when it was the one
// that could not start.
std::string ExecProgram(const std::string& path, char* const argv[]);

}  // namespace terminal
