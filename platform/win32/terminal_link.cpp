/*
 * Sends one request line on standard output and returns the next reply line from standard input,
 * without its newline. Bytes read past that line stay in g_pending for the next call.
 */
#include "win32/terminal_link.h"

#include <windows.h>

namespace ce::win32 {

namespace {

std::string g_pending;  // read past the last reply

[[noreturn]] void Lost() { ExitProcess(3); }

}  // namespace

std::string Ask(const std::string& request) {
    std::string line = request + "\n";
    DWORD written = 0;
    // A failed or short write ends the process with code 3, as does end of input.
    if (!WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written,
                   nullptr) ||
        written != line.size())
        Lost();
    while (true) {
        // A reply already read with an earlier one is returned without reading again.
        size_t end = g_pending.find('\n');
        if (end != std::string::npos) {
            std::string reply = g_pending.substr(0, end);
            g_pending.erase(0, end + 1);
            return reply;
        }
        char buffer[4096];
        DWORD got = 0;
        if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) || got == 0) Lost();
        g_pending.append(buffer, got);
    }
}

}  // namespace ce::win32
