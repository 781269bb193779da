// Time, errors, code pages, debug output and the HAL call.
#include <cstdarg>

#include "kernel/kernel.h"
#include "pkfuncs.h"
#include <windows.h>
#include "trace/events.h"

using ce::Kernel;

// Recorded before the wait, so the event carries the time the sleep began.
void Sleep(DWORD dwMilliseconds) {
    Kernel& sys = Kernel::Get();
    sys.transcript.Emit(ce::trace::Event(ce::trace::ev::Sleep).Num("ms", dwMilliseconds));
    sys.Wait(dwMilliseconds);
}

// The clock's time narrowed to a DWORD, as the system's tick count is.
DWORD GetTickCount(void) { return static_cast<DWORD>(Kernel::Get().clock.Now()); }

// The last error is one value kept in the kernel, which Trip and Guarded also set.
DWORD GetLastError(void) { return Kernel::Get().lastError; }

void SetLastError(DWORD dwErrCode) { Kernel::Get().lastError = dwErrCode; }

UINT GetACP(void) { return Kernel::Get().codePages.Ansi(); }

int WideCharToMultiByte(UINT CodePage, DWORD, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar) {
    // The flags are ignored; on a trip Trip has set ERROR_NOT_ENOUGH_MEMORY, and 0 reports failure
    // just as a failed conversion does.
    if (Kernel::Get().Trip("WideCharToMultiByte")) return 0;
    return Kernel::Get().codePages.ToMultiByte(CodePage, lpWideCharStr, cchWideChar, lpMultiByteStr,
                                               cbMultiByte, lpDefaultChar, lpUsedDefaultChar);
}

int MultiByteToWideChar(UINT CodePage, DWORD, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
    if (Kernel::Get().Trip("MultiByteToWideChar")) return 0;
    return Kernel::Get().codePages.ToWide(CodePage, lpMultiByteStr, cbMultiByte, lpWideCharStr,
                                          cchWideChar);
}

// The variadic arguments are formatted and released before the text is kept and recorded.
void NKDbgPrintfW(LPCWSTR lpszFmt, ...) {
    va_list args;
    va_start(args, lpszFmt);
    std::u16string text = ce::FormatDebug(lpszFmt, args);
    va_end(args);
    Kernel::Get().Debug(text);
}

BOOL KernelIoControl(DWORD dwIoControlCode, LPVOID lpInBuf, DWORD nInBufSize, LPVOID lpOutBuf,
                     DWORD nOutBufSize, LPDWORD lpBytesReturned) {
    Kernel& sys = Kernel::Get();
    // Made from the program's exit-time code: short of memory, it fails.
    return sys.Guarded(FALSE, [&] {
        BOOL result = FALSE;
        // A trip leaves result FALSE and the HAL untouched.
        if (sys.Trip("KernelIoControl")) {
            // The HAL is never asked.
        } else if (sys.hal) {
            result = sys.hal->IoControl(dwIoControlCode, static_cast<const BYTE*>(lpInBuf), nInBufSize,
                                        static_cast<BYTE*>(lpOutBuf), nOutBufSize, lpBytesReturned)
                         ? TRUE
                         : FALSE;
        } else {
            // Without a HAL every call fails this way, unless it was told to fail first.
            SetLastError(ERROR_NOT_SUPPORTED);
        }
        // Recorded for every outcome that does not run short of memory.
        sys.transcript.Emit(ce::trace::Event(ce::trace::ev::KernelIoControl)
                                .Num("code", dwIoControlCode)
                                .Hex("in", lpInBuf, nInBufSize)
                                .Num("inSize", nInBufSize)
                                .Num("outSize", nOutBufSize)
                                .Num("result", result));
        return result;
    });
}
