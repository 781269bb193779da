#include "process/process.h"

namespace ce {

namespace {
Process* g_process = nullptr;
}  // namespace

Process::Process(Clock::Mode mode) : kernel(mode) {}

Process::~Process() = default;

Process& Process::Get() {
    if (!g_process) g_process = new Process(Clock::Mode::Virtual);
    return *g_process;
}

Process& Process::Reset(Clock::Mode mode) {
    // The new process is in place before the old one goes, so that what the
    // old one's objects do on their way out reaches a live terminal.
    Process* old = g_process;
    g_process = new Process(mode);
    delete old;
    return *g_process;
}

res::Module& Process::module() {
    if (!module_) module_ = res::Module::Linked();
    return *module_;
}

void Process::UseModule(std::unique_ptr<res::Module> module) { module_ = std::move(module); }

FrontEnd& Process::SetFrontEnd(std::unique_ptr<FrontEnd> frontEnd) {
    AttachFrontEnd(frontEnd.get());
    ownFrontEnd_ = std::move(frontEnd);
    return *ownFrontEnd_;
}

void Process::AttachFrontEnd(FrontEnd* frontEnd) {
    frontEnd_ = frontEnd;
    windows.SetFrontEnd(frontEnd);
    kernel.userSide = frontEnd;
}

// Where each layer's state lives.
Kernel& Kernel::Get() { return Process::Get().kernel; }
WindowManager& WindowManager::Get() { return Process::Get().windows; }
res::Module& res::Module::Current() { return Process::Get().module(); }
afx::FrameworkState& afx::State() { return Process::Get().framework; }

}  // namespace ce
