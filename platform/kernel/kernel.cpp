#include "kernel/kernel.h"

#include "trace/events.h"

namespace ce {

Kernel::Kernel(Clock::Mode mode) : clock(mode), transcript([this] { return clock.Now(); }) {}

Kernel::~Kernel() = default;

void Kernel::Wait(uint32_t ms) {
    if (userSide)
        userSide->Wait(ms);
    else
        clock.Pass(ms);
}

void Kernel::Debug(const std::u16string& text) {
    debug.Write(text);
    transcript.Emit(trace::Event(trace::ev::debug).Text("text", text));
}

bool Kernel::Suspend() { return userSide ? userSide->Suspend() : false; }

void Kernel::Diagnostic(const std::string& line) {
    transcript.Emit(trace::Event(trace::ev::diagnostic).Utf8("text", line));
    if (userSide)
        userSide->Diagnostic(line);
    else
        WriteDiagnostic(stderr, line);
}

bool Kernel::Trip(std::string_view call) {
    return faults.Trip(call, [&](uint64_t n) {
        lastError = ERROR_NOT_ENOUGH_MEMORY;
        transcript.Emit(trace::Event(trace::ev::fault).Utf8("call", call).Num("n", static_cast<int64_t>(n)));
    });
}

}  // namespace ce
