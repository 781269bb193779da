// What the kernel asks of whatever faces the person at the terminal (the
// front end): terminal time passing while the program waits, the terminal
// suspended until someone wakes it, and a line the terminal has to tell.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace ce {

class UserSide {
public:
    virtual ~UserSide() = default;
    // Lets ms of terminal time pass while the program waits.
    virtual void Wait(uint32_t ms) = 0;
    // The terminal is suspended; returns once it is awake again: true when
    // the user woke it, false when nobody will (a script's run ends so).
    virtual bool Suspend() = 0;
    // A line the terminal has for the person at it: a driver that could not
    // store its new setting, say.
    virtual void Diagnostic(const std::string& line) = 0;
};

// How such a line reads where it is written as text (standard error).
inline void WriteDiagnostic(std::FILE* out, const std::string& line) { std::fprintf(out, "terminal-sim: %s\n", line.c_str()); }

}  // namespace ce
