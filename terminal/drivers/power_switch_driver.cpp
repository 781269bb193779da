/*
 * Switches a module's power on one of two requests that carry no data: it stores the new state
 * when a store is set, takes it only if that succeeds, and records a stored event naming on or
 * off.
 */
#include "drivers/power_switch_driver.h"

#include "events.h"
#include "kernel/kernel.h"

namespace terminal {

BOOL PowerSwitchDriver::IOControl(DWORD, DWORD code, const BYTE*, DWORD inSize, BYTE*, DWORD outSize,
                                  DWORD* actualOut) {
    // Only this driver's own pair is answered, so a WLAN code sent to the GPRS switch fails as not
    // supported.
    if (code != onCode_ && code != offCode_) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    if (inSize != 0 || outSize != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool on = code == onCode_;
    // The module switches only once its new state is safely stored.
    if (store_) {
        if (auto error = store_->Save(on)) {
            ce::Kernel::Get().Diagnostic(deviceName() + " could not store its power state: " + *error);
            SetLastError(ERROR_GEN_FAILURE);
            return FALSE;
        }
    }
    on_ = on;
    ce::Kernel::Get().transcript.Emit(
        ce::trace::Event(terminal::ev::stored).Utf8("device", deviceName()).Utf8("power", on ? "on" : "off"));
    if (actualOut) *actualOut = 0;
    return TRUE;
}

}  // namespace terminal
