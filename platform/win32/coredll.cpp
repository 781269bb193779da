// The CE kernel's calls as the programs make them on a desktop Win32. The
// stream drivers and the HAL are the terminal's, on the Linux side: each call
// is one request to it, which answers and records it as the host kernel does,
// so both builds meet the same drivers, state folder and transcript. Handles
// the terminal never gave out are the process's own (the C++ runtime's) and
// go to the system, except null and INVALID_HANDLE_VALUE, which on CE name
// no object at all.
#include <windows.h>

#include <cstdarg>
#include <set>
#include <string>

#include "bridge/wire.h"
#include "kernel/debug_output.h"
#include "win32/script_agent.h"
#include "win32/terminal_link.h"

using ce::bridge::Hex;
using ce::bridge::Number;
using ce::bridge::Words;

namespace {

std::set<HANDLE> g_given;  // every handle the terminal gave out

std::string Num(int64_t n) { return std::to_string(n); }

int64_t HandleNumber(HANDLE h) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(h)); }

std::u16string Units(LPCWSTR text) {
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : std::u16string();
}

// A request carries the output buffer as the program left it, and its reply
// the buffer as the driver left it: "<result> <out|-> <returned> <error>".
BOOL IoReply(const std::string& reply, LPVOID out, DWORD outSize, LPDWORD returned) {
    auto words = Words(reply);
    if (words.size() != 4) ExitProcess(3);
    if (words[1] != ce::bridge::kNone && out)
        if (auto bytes = ce::bridge::Unhex(words[1]); bytes && bytes->size() <= outSize)
            CopyMemory(out, bytes->data(), bytes->size());
    if (returned) *returned = static_cast<DWORD>(Number(words[2]).value_or(0));
    SetLastError(static_cast<DWORD>(Number(words[3]).value_or(0)));
    return Number(words[0]).value_or(0) ? TRUE : FALSE;
}

std::string IoRequest(DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize, LPDWORD returned) {
    return Num(code) + " " + (in ? Hex(in, inSize) : std::string(ce::bridge::kNone)) + " " +
           (out ? Hex(out, outSize) : std::string(ce::bridge::kNone)) + " " + (returned ? "1" : "0");
}

}  // namespace

extern "C" {

__declspec(dllexport) HANDLE WINAPI ce_CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES,
                                                   DWORD disposition, DWORD attributes, HANDLE) {
    ce::win32::StartAgent();
    auto words = Words(ce::win32::Ask("CreateFileW " + (name ? ce::bridge::HexUnits(Units(name)) : std::string(ce::bridge::kNone)) + " " +
                                      Num(access) + " " + Num(share) + " " + Num(disposition) + " " +
                                      Num(attributes)));
    if (words.size() != 2) ExitProcess(3);
    HANDLE h = reinterpret_cast<HANDLE>(static_cast<intptr_t>(Number(words[0]).value_or(-1)));
    SetLastError(static_cast<DWORD>(Number(words[1]).value_or(0)));
    if (h && h != INVALID_HANDLE_VALUE) g_given.insert(h);
    return h;
}

__declspec(dllexport) BOOL WINAPI ce_DeviceIoControl(HANDLE h, DWORD code, LPVOID in, DWORD inSize, LPVOID out,
                                                     DWORD outSize, LPDWORD returned, LPOVERLAPPED) {
    std::string reply =
        ce::win32::Ask("DeviceIoControl " + Num(HandleNumber(h)) + " " + IoRequest(code, in, inSize, out, outSize, returned));
    return IoReply(reply, out, outSize, returned);
}

__declspec(dllexport) BOOL WINAPI ce_CloseHandle(HANDLE h) {
    if (h && h != INVALID_HANDLE_VALUE && !g_given.count(h)) return CloseHandle(h);
    auto words = Words(ce::win32::Ask("CloseHandle " + Num(HandleNumber(h))));
    if (words.size() != 2) ExitProcess(3);
    SetLastError(static_cast<DWORD>(Number(words[1]).value_or(0)));
    return Number(words[0]).value_or(0) ? TRUE : FALSE;
}

__declspec(dllexport) void WINAPI ce_Sleep(DWORD ms) { ce::win32::Ask("Sleep " + Num(ms)); }

__declspec(dllexport) BOOL WINAPI ce_KernelIoControl(DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize,
                                                     LPDWORD returned) {
    std::string reply = ce::win32::Ask("KernelIoControl " + IoRequest(code, in, inSize, out, outSize, returned));
    return IoReply(reply, out, outSize, returned);
}

__declspec(dllexport) void ce_NKDbgPrintfW(LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    std::u16string text = ce::FormatDebug(reinterpret_cast<const char16_t*>(format), args);
    va_end(args);
    ce::win32::Ask("NKDbgPrintfW " + ce::bridge::HexUnits(text));
}

// The framework's own events (a message box, the end of a dialog), in the
// wire's form of an event.
__declspec(dllexport) void ce_Record(const char* event) {
    ce::win32::StartAgent();
    ce::win32::NoteEvent(event);
    ce::win32::Ask(std::string("event ") + event);
}

__declspec(dllexport) INT_PTR WINAPI ce_DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND parent,
                                                       DLGPROC proc, LPARAM param) {
    // Passed on to the system; the agent only notes which template is shown.
    ce::win32::StartAgent();
    if (IS_INTRESOURCE(name)) ce::win32::NoteDialogTemplate(LOWORD(reinterpret_cast<ULONG_PTR>(name)));
    return DialogBoxParamW(instance, name, parent, proc, param);
}

}  // extern "C"
