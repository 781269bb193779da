// CreateFileW, DeviceIoControl and CloseHandle on stream drivers.
#include <string>

#include "kernel/device_file.h"
#include "kernel/kernel.h"
#include <windows.h>
#include "trace/events.h"

using ce::DeviceFile;
using ce::Kernel;

namespace {

// Null and INVALID_HANDLE_VALUE are turned away before the table is asked, and a handle to some
// other kind of kernel object fails the dynamic_cast, so callers see all three as null.
DeviceFile* FindDeviceFile(HANDLE handle) {
    if (!handle || handle == INVALID_HANDLE_VALUE) return nullptr;
    return dynamic_cast<DeviceFile*>(Kernel::Get().handles.Find(handle));
}

// A null name becomes an empty string, so parsing and the transcript always get text.
std::u16string NameOf(LPCWSTR name) {
    return name ? std::u16string(name) : std::u16string();
}

}  // namespace

HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES, DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes,
                   HANDLE) {
    Kernel& sys = Kernel::Get();
    HANDLE result = INVALID_HANDLE_VALUE;
    std::u16string name = NameOf(lpFileName);
    auto deviceName = ce::DeviceManager::ParseDeviceName(name);
    // A name that does not parse as a device name, or names no registered driver, leaves driver
    // null and ends in ERROR_FILE_NOT_FOUND.
    ce::StreamDriver* driver = deviceName ? sys.devices.Find(*deviceName) : nullptr;
    // Checked before the driver check, so every call is counted, bad names too; on a trip Trip has
    // set ERROR_NOT_ENOUGH_MEMORY and result stays INVALID_HANDLE_VALUE.
    if (sys.Trip("CreateFileW")) {
        // The driver is never asked: the kernel could not make the handle.
    } else if (!driver) {
        SetLastError(ERROR_FILE_NOT_FOUND);
    } else if (DWORD context = driver->Open(dwDesiredAccess, dwShareMode)) {
        result = sys.handles.Insert(std::make_unique<DeviceFile>(driver, *deviceName, context));
    } else {
        SetLastError(ERROR_GEN_FAILURE);
    }
    // Recorded for every outcome, failures included, with the handle returned.
    sys.transcript.Emit(ce::trace::Event(ce::trace::ev::CreateFileW)
                            .Text("name", name)
                            .Num("access", dwDesiredAccess)
                            .Num("share", dwShareMode)
                            .Num("disposition", dwCreationDisposition)
                            .Num("attributes", dwFlagsAndAttributes)
                            .Handle("handle", result));
    return result;
}

BOOL DeviceIoControl(HANDLE hDevice, DWORD dwIoControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                     LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned,
                     LPOVERLAPPED) {
    Kernel& sys = Kernel::Get();
    DeviceFile* file = FindDeviceFile(hDevice);
    // The event is begun before the driver runs, so "in" holds the input buffer as the caller
    // passed it; "out" is added only afterwards.
    ce::trace::Event event(ce::trace::ev::DeviceIoControl);
    event.Handle("handle", hDevice);
    if (file)
        event.Utf8("device", file->deviceName);
    else
        event.Null("device");
    event.Num("code", dwIoControlCode)
        .Hex("in", lpInBuffer, nInBufferSize)
        .Num("inSize", nInBufferSize)
        .Num("outSize", nOutBufferSize);

    BOOL result = FALSE;
    // A trip leaves result FALSE with the last error Trip set.
    if (sys.Trip("DeviceIoControl")) {
        // The request never reaches the driver.
    } else if (!file) {
        SetLastError(ERROR_INVALID_HANDLE);
    } else {
        // Whatever nonzero BOOL the driver returns is reported as TRUE.
        result = file->driver->IOControl(file->openContext, dwIoControlCode,
                                         static_cast<const BYTE*>(lpInBuffer), nInBufferSize,
                                         static_cast<BYTE*>(lpOutBuffer), nOutBufferSize,
                                         lpBytesReturned)
                     ? TRUE
                     : FALSE;
    }
    event.Hex("out", lpOutBuffer, nOutBufferSize)
        .Bool("bytesReturned", lpBytesReturned != nullptr)
        .Num("result", result);
    sys.transcript.Emit(std::move(event));
    return result;
}

BOOL CloseHandle(HANDLE hObject) {
    Kernel& sys = Kernel::Get();
    // Made from the program's exit-time code too: short of memory, it fails.
    return sys.Guarded(FALSE, [&] {
        BOOL result = FALSE;
        if (hObject && hObject != INVALID_HANDLE_VALUE) {
            // Remove hands back ownership, so the object is destroyed when this block ends, after
            // the driver's Close; objects that are not device files are just released.
            if (auto object = sys.handles.Remove(hObject)) {
                result = TRUE;
                if (auto* file = dynamic_cast<DeviceFile*>(object.get())) file->driver->Close(file->openContext);
            }
        }
        // Covers both a null or invalid handle and one the table does not hold.
        if (!result) SetLastError(ERROR_INVALID_HANDLE);
        // A failure told to happen still releases the handle: the test of the
        // caller's handling must not leak one itself.
        if (sys.Trip("CloseHandle")) result = FALSE;
        sys.transcript.Emit(ce::trace::Event(ce::trace::ev::CloseHandle).Handle("handle", hObject).Num("result", result));
        return result;
    });
}
