#include "kernel/kernel.h"
#include "trace/events.h"

namespace ce {

Kernel::Kernel(Clock::Mode mode) : clock(mode), transcript([this] { return clock.Now(); }) {}

Kernel::~Kernel() = default;

bool Kernel::Trip(std::string_view call) {
    return faults.Trip(call, [&](uint64_t n) {
        lastError = ERROR_NOT_ENOUGH_MEMORY;
        transcript.Emit(trace::Event(trace::ev::fault).Utf8("call", call).Num("n", static_cast<int64_t>(n)));
    });
}

}  // namespace ce
