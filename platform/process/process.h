// A program's process on the terminal: everything a fresh terminal starts
// from, in one object with one reset. The kernel lies at the bottom; the
// resource module, the window manager and the framework's own state (the
// application object, the window objects of each handle) above it; the front
// end, which faces the user, on top. Each layer finds its part here through
// its own accessor (Kernel::Get, Module::Current, WindowManager::Get,
// afx::State), so none of them names the layers above it.
//
// Never destroyed during exit: the exit-time code of a program still finds
// every service alive.
#pragma once
#include <memory>

#include "kernel/kernel.h"
#include "mfc/afx_platform.h"
#include "resources/module.h"
#include "wm/front_end.h"
#include "wm/window_manager.h"

namespace ce {

class Process {
public:
    static Process& Get();
    // Replaces the running process's terminal with a fresh one (tests):
    // handles, windows and their framework objects, the module, the
    // application pointer and the clock all start again.
    static Process& Reset(Clock::Mode mode = Clock::Mode::Virtual);

    explicit Process(Clock::Mode mode);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    Kernel kernel;
    WindowManager windows;
    afx::FrameworkState framework;

    // The executable's resources, read at first use; or an image a test put in their place.
    res::Module& module();
    void UseModule(std::unique_ptr<res::Module> module);

    // The front end: where the window manager takes the user's actions.
    FrontEnd* frontEnd() const { return frontEnd_; }
    // Makes `frontEnd` the process's own front end.
    FrontEnd& SetFrontEnd(std::unique_ptr<FrontEnd> frontEnd);
    // Attaches a front end that the caller keeps (tests); null detaches.
    void AttachFrontEnd(FrontEnd* frontEnd);

private:
    std::unique_ptr<res::Module> module_;
    FrontEnd* frontEnd_ = nullptr;
    std::unique_ptr<FrontEnd> ownFrontEnd_;  // destroyed first: it draws what the others hold
};

}  // namespace ce
