// Runs a command with the given standard input and environment additions,
// and collects its exit status and output.
#pragma once
#include <string>
#include <vector>

namespace test {

// Whether the tests were built with AddressSanitizer, which reserves more
// address space than any memory limit a test sets leaves it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

// The emulator a cross build's executables run under (qemu-arm-static for
// the ARM build), "" in a native build: tests/CMakeLists.txt starts
// terminal-sim through it, and a test that cannot hold under it says why.
inline constexpr const char* kEmulator = TEST_EMULATOR;
inline constexpr bool kEmulated = kEmulator[0] != '\0';

struct RunResult {
    int status = -1;  // the exit status, or 128 + signal
    std::string out;
    std::string err;
};

RunResult RunCommand(const std::vector<std::string>& argv, const std::string& input = "",
              const std::vector<std::string>& env = {});

// The smallest address-space limit (in KiB, to 20) under which `terminal-sim
// --version` goes through: below it the executable's own image (a few MB,
// linked whole) and the C library's set-up before main do not fit, and the
// system or the C library ends the process before any code of ours runs.
// 0 when none up to a few MB past the image does.
int LimitWhereItStarts(const std::string& terminalSim);

// A fresh folder under /tmp, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);

}  // namespace test
