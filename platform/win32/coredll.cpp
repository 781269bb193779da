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

#include "bridge/verbs.h"
#include "kernel/debug_output.h"
#include "win32/script_agent.h"
#include "win32/terminal_link.h"

namespace bridge = ce::bridge;
namespace verbs = ce::bridge::verbs;

namespace {

std::set<HANDLE> g_given;  // every handle the terminal gave out

std::string Num(int64_t n) { return std::to_string(n); }

int64_t HandleNumber(HANDLE h) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(h)); }

// The reply to a request; a terminal that answers out of shape has lost
// track of this process, which ends.
bridge::Line Ask(const bridge::Verb& verb, std::initializer_list<std::string> words) {
    auto reply = bridge::ReadReply(verb, ce::win32::Ask(bridge::Request(verb, words)));
    if (!std::holds_alternative<bridge::Line>(reply)) ExitProcess(3);
    return std::get<bridge::Line>(std::move(reply));
}

// A request carries the output buffer as the program left it, and its reply
// the buffer as the driver left it: "<result> <out|-> <returned> <error>".
BOOL IoReply(const bridge::Line& reply, LPVOID out, DWORD outSize, LPDWORD returned) {
    if (auto bytes = reply.Bytes(1); bytes && out && bytes->size() <= outSize) CopyMemory(out, bytes->data(), bytes->size());
    if (returned) *returned = static_cast<DWORD>(reply.Number(2));
    SetLastError(static_cast<DWORD>(reply.Number(3)));
    return reply.Number(0) ? TRUE : FALSE;
}

std::string Buffer(LPVOID data, DWORD size) { return bridge::BytesWord(data, size); }

}  // namespace

extern "C" {

__declspec(dllexport) HANDLE WINAPI ce_CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES,
                                                   DWORD disposition, DWORD attributes, HANDLE) {
    ce::win32::StartAgent();
    std::optional<std::u16string> named;
    if (name) named = reinterpret_cast<const char16_t*>(name);
    bridge::Line reply = Ask(verbs::CreateFileW, {bridge::TextWord(named), Num(access), Num(share), Num(disposition),
                                                  Num(attributes)});
    HANDLE h = reinterpret_cast<HANDLE>(static_cast<intptr_t>(reply.Number(0)));
    SetLastError(static_cast<DWORD>(reply.Number(1)));
    if (h && h != INVALID_HANDLE_VALUE) g_given.insert(h);
    return h;
}

__declspec(dllexport) BOOL WINAPI ce_DeviceIoControl(HANDLE h, DWORD code, LPVOID in, DWORD inSize, LPVOID out,
                                                     DWORD outSize, LPDWORD returned, LPOVERLAPPED) {
    bridge::Line reply = Ask(verbs::DeviceIoControl,
                             {Num(HandleNumber(h)), Num(code), Buffer(in, inSize), Buffer(out, outSize), returned ? "1" : "0"});
    return IoReply(reply, out, outSize, returned);
}

__declspec(dllexport) BOOL WINAPI ce_CloseHandle(HANDLE h) {
    if (h && h != INVALID_HANDLE_VALUE && !g_given.count(h)) return CloseHandle(h);
    bridge::Line reply = Ask(verbs::CloseHandle, {Num(HandleNumber(h))});
    SetLastError(static_cast<DWORD>(reply.Number(1)));
    return reply.Number(0) ? TRUE : FALSE;
}

__declspec(dllexport) void WINAPI ce_Sleep(DWORD ms) { Ask(verbs::Sleep, {Num(ms)}); }

__declspec(dllexport) BOOL WINAPI ce_KernelIoControl(DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize,
                                                     LPDWORD returned) {
    bridge::Line reply =
        Ask(verbs::KernelIoControl, {Num(code), Buffer(in, inSize), Buffer(out, outSize), returned ? "1" : "0"});
    return IoReply(reply, out, outSize, returned);
}

__declspec(dllexport) void ce_NKDbgPrintfW(LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    std::u16string text = ce::FormatDebug(reinterpret_cast<const char16_t*>(format), args);
    va_end(args);
    Ask(verbs::NKDbgPrintfW, {bridge::TextWord(text)});
}

// The framework's own events (a message box, the end of a dialog), in the
// wire's form of an event.
__declspec(dllexport) void ce_Record(const char* event) {
    ce::win32::StartAgent();
    ce::win32::NoteEvent(event);
    Ask(verbs::Event, {event});
}

__declspec(dllexport) INT_PTR WINAPI ce_DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND parent,
                                                       DLGPROC proc, LPARAM param) {
    // Passed on to the system; the agent only notes which template is shown.
    ce::win32::StartAgent();
    if (IS_INTRESOURCE(name)) ce::win32::NoteDialogTemplate(LOWORD(reinterpret_cast<ULONG_PTR>(name)));
    return DialogBoxParamW(instance, name, parent, proc, param);
}

}  // extern "C"
