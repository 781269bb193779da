// What the terminal's drivers share: the device name they are registered
// under ("GPR1:"), every open succeeds with a fresh open context, and a
// close has nothing to release.
#pragma once
#include <string>

#include "kernel/stream_driver.h"

namespace terminal {

class BasicDriver : public ce::StreamDriver {
public:
    explicit BasicDriver(std::string deviceName) : deviceName_(std::move(deviceName)) {}
    DWORD Open(DWORD access, DWORD shareMode) override { return nextContext_++; }
    BOOL Close(DWORD openContext) override { return TRUE; }
    const std::string& deviceName() const { return deviceName_; }

private:
    std::string deviceName_;
    DWORD nextContext_ = 1;
};

}  // namespace terminal
