/*
 * Serves the device ID through two requests: get copies the held ID out, and put stores a new ID
 * when a store is set, takes it only if that succeeds, and records it in hex as a stored event.
 */
#include "drivers/identity_driver.h"

#include <cstring>

#include "events.h"
#include "kernel/kernel.h"

namespace terminal {

BOOL IdentityDriver::IOControl(DWORD, DWORD code, const BYTE* in, DWORD inSize, BYTE* out, DWORD outSize,
                               DWORD* actualOut) {
    if (code == kGetDeviceId) {
        // The output buffer must be exactly the ID's size; a larger one is refused rather than
        // partly filled.
        if (inSize != 0 || !out || outSize != id_.size()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        std::memcpy(out, id_.data(), id_.size());
        if (actualOut) *actualOut = static_cast<DWORD>(id_.size());
        return TRUE;
    }
    if (code == kPutDeviceId) {
        if (!in || inSize != id_.size() || outSize != 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // The new ID goes into a local first, so a failed save leaves id_ as it was.
        DeviceIdBytes next;
        std::memcpy(next.data(), in, next.size());
        // The ID is taken only once it is safely stored.
        if (store_) {
            if (auto error = store_->Save(next)) {
                ce::Kernel::Get().Diagnostic(deviceName() + " could not store the device ID: " + *error);
                SetLastError(ERROR_GEN_FAILURE);
                return FALSE;
            }
        }
        id_ = next;
        ce::Kernel::Get().transcript.Emit(
            ce::trace::Event(terminal::ev::stored).Utf8("device", deviceName()).Hex("id", id_.data(), id_.size()));
        if (actualOut) *actualOut = 0;
        return TRUE;
    }
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
}

}  // namespace terminal
