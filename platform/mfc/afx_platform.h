// The framework's one way into the platform, beyond the Win32 calls that any
// program may make: its state in the running process (the application
// object, the window object of each handle), its record of what it does in
// the terminal's transcript, and the start-up failure a test may ask for.
// Everything else the framework does goes through the Win32 calls, so over
// another Win32 only these entry points change.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "afxwin.h"
#include "trace/event.h"

namespace ce::afx {

struct FrameworkState {
    FrameworkState() = default;
    ~FrameworkState();
    FrameworkState(const FrameworkState&) = delete;
    FrameworkState& operator=(const FrameworkState&) = delete;

    CWinApp* app = nullptr;
    // Windows the framework created and attached, and stand-in objects for
    // the windows it did not (the dialog's controls). Stand-ins live until
    // their window is gone and the next modal loop ends, as temporary
    // objects do.
    std::map<HWND, CWnd*> permanent;
    std::map<HWND, std::unique_ptr<CWnd>> temporary;
};

// The framework's state in the running process.
FrameworkState& State();
// Adds an event of the framework's own to the transcript.
void Record(trace::Event event);
// A text of the program's as the transcript holds it (UTF-16; "" for none).
inline std::u16string Units(LPCTSTR text) {
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : std::u16string();
}
// The terminal ran short of memory for something the framework was asked:
// the run ends saying so.
void ShortOfMemory();
// Whether the framework's start-up is to fail (a terminal short of memory).
bool StartupFails();

}  // namespace ce::afx
