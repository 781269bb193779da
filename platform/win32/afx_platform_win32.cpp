// The framework's way into the platform on a desktop Win32: its state is the
// process's own, and its events go to the terminal through the CE kernel's
// DLL, which records them with the kernel's.
#include "bridge/wire.h"
#include "mfc/afx_platform.h"

extern "C" __declspec(dllimport) void ce_Record(const char* event);

namespace ce::afx {

FrameworkState::~FrameworkState() {
    for (auto& [handle, wnd] : temporary) wnd->m_hWnd = nullptr;
}

FrameworkState& State() {
    static FrameworkState state;
    return state;
}

void Record(trace::Event event) { ce_Record(bridge::EncodeEvent(event).c_str()); }

// Making the framework's start-up fail is the host terminal's alone.
bool StartupFails() { return false; }
void ShortOfMemory() {}

}  // namespace ce::afx
