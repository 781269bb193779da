// The terminal's HAL: takes the power-down request (a 4-byte input, no
// output) and records that the terminal suspended. A HAL told to refuse
// stands behind a RefusingHal.
#pragma once

#include "kernel/hal.h"
#include "state/device_settings.h"

namespace terminal {

class TerminalHal : public ce::Hal {
public:
    static constexpr DWORD kPowerDown = 0x01013F00;

    // `count` null: nothing persists; `counted`: the suspends counted before this run.
    explicit TerminalHal(const CountSetting* count, uint64_t counted = 0) : count_(count), counted_(counted) {}

    BOOL IoControl(DWORD code, const BYTE* in, DWORD inSize, BYTE* out, DWORD outSize,
                   DWORD* bytesReturned) override;
    int suspends() const { return suspends_; }
    // Every suspend counted, this run's and those before.
    uint64_t counted() const { return counted_; }
    // Suspended, until the front end has the user wake the terminal: the
    // request returns once it is awake.
    bool asleep() const { return asleep_; }

private:
    const CountSetting* count_;
    uint64_t counted_;
    int suspends_ = 0;
    bool asleep_ = false;
};

}  // namespace terminal
