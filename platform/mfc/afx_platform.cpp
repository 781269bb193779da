#include "mfc/afx_platform.h"

#include "kernel/kernel.h"

namespace ce::afx {

FrameworkState::~FrameworkState() {
    // The stand-ins' windows are gone with the process: nothing to detach.
    for (auto& [handle, wnd] : temporary) wnd->m_hWnd = nullptr;
}

void Record(trace::Event event) { Kernel::Get().transcript.Emit(std::move(event)); }

bool StartupFails() { return Kernel::Get().faults.FrameworkStartupFails(); }
void ShortOfMemory() { Kernel::Get().ShortOfMemory(); }

}  // namespace ce::afx
