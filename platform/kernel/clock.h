// Terminal time. Scripted runs and tests use virtual time, which moves only
// when the program sleeps or the user waits; interactive runs use real time.
#pragma once
#include <cstdint>

namespace ce {

// Milliseconds on the host's steady clock: the one every real-time wait counts by.
int64_t SteadyMs();

class Clock {
public:
    enum class Mode { Virtual, Real };
    explicit Clock(Mode mode = Mode::Virtual);

    Mode mode() const { return mode_; }
    // Starts the terminal's time again, in `mode`: before anything has run.
    void Restart(Mode mode) { *this = Clock(mode); }
    // Milliseconds since the terminal started.
    int64_t Now() const;
    // Lets ms pass: blocks in real time, moves the virtual clock otherwise.
    void Pass(uint32_t ms);

private:
    Mode mode_;
    int64_t virtualNow_ = 0;
    int64_t realStart_;
};

}  // namespace ce
