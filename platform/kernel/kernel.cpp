#include "kernel/kernel.h"

#include <new>

#include "trace/events.h"

namespace ce {

Kernel::Kernel(Clock::Mode mode) : clock(mode), transcript([this] { return clock.Now(); }) {}

Kernel::~Kernel() = default;

// The program calls these from anywhere, its exit-time destructors too: a
// front end short of memory for them must not throw through the program.
void Kernel::Wait(uint32_t ms) {
    try {
        if (userSide) return userSide->Wait(ms);
    } catch (const std::bad_alloc&) {
        ShortOfMemory();
    }
    clock.Pass(ms);
}

void Kernel::Debug(const std::u16string& text) {
    debug.Write(text);
    transcript.Emit(trace::Event(trace::ev::debug).Text("text", text));
}

bool Kernel::Suspend() {
    try {
        return userSide ? userSide->Suspend() : false;
    } catch (const std::bad_alloc&) {
        ShortOfMemory();
        return false;
    }
}

void Kernel::Diagnostic(const std::string& line) {
    try {
        transcript.Emit(trace::Event(trace::ev::diagnostic).Utf8("text", line));
        if (userSide) return userSide->Diagnostic(line);
    } catch (const std::bad_alloc&) {
        ShortOfMemory();
    }
    WriteDiagnostic(stderr, line);
}

bool Kernel::Trip(std::string_view call) {
    return faults.Trip(call, [&](uint64_t n) {
        lastError = ERROR_NOT_ENOUGH_MEMORY;
        transcript.Emit(trace::Event(trace::ev::fault).Utf8("call", call).Num("n", static_cast<int64_t>(n)));
    });
}

}  // namespace ce
