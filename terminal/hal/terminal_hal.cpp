#include "hal/terminal_hal.h"

#include <string>

#include "events.h"
#include "kernel/kernel.h"

namespace terminal {

BOOL TerminalHal::IoControl(DWORD code, const BYTE* in, DWORD inSize, BYTE*, DWORD outSize, DWORD*) {
    if (code != kPowerDown) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    if (!in || inSize != 4 || outSize != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ++suspends_;
    ++counted_;
    // The count is the simulator's record of suspends across runs, not the
    // device's answer: a count that can't be kept is told, and the terminal
    // suspends all the same.
    ce::Kernel& kernel = ce::Kernel::Get();
    if (count_) {
        auto counted = count_->Increment();
        if (auto* error = std::get_if<std::string>(&counted))
            kernel.Diagnostic("HAL: could not count the suspend: " + *error);
        else
            counted_ = std::get<uint64_t>(counted);  // other runs' suspends included
    }
    kernel.transcript.Emit(ce::trace::Event(ev::suspend));
    asleep_ = true;
    bool woken = kernel.Suspend();
    asleep_ = false;
    if (woken) kernel.transcript.Emit(ce::trace::Event(ev::wake));
    return TRUE;
}

}  // namespace terminal
