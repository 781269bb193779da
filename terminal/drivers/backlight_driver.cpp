/*
 * Handles the backlight's one request: it checks the code and sizes, decodes the level, stores it
 * when a store is set, and only then takes it and records a stored event.
 */
#include "drivers/backlight_driver.h"

#include "events.h"
#include "kernel/kernel.h"

namespace terminal {

BOOL BacklightDriver::IOControl(DWORD, DWORD code, const BYTE* in, DWORD inSize, BYTE*, DWORD outSize,
                                DWORD* actualOut) {
    if (code != kSetLevel) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    if (!in || inSize != 4 || outSize != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Bytes 00 01 00 00 decode to level 256.
    uint32_t level = uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
    if (store_) {
        // A failed save leaves level_ unchanged and fails the request with ERROR_GEN_FAILURE.
        if (auto error = store_->Save(level)) {
            ce::Kernel::Get().Diagnostic(deviceName() + " could not store the level: " + *error);
            SetLastError(ERROR_GEN_FAILURE);
            return FALSE;
        }
    }
    level_ = level;
    ce::Kernel::Get().transcript.Emit(ce::trace::Event(terminal::ev::stored).Utf8("device", deviceName()).Num("level", level));
    if (actualOut) *actualOut = 0;
    return TRUE;
}

}  // namespace terminal
