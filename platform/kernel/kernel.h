// The kernel services of one running terminal: time, the transcript, handles,
// the device manager, code pages, debug output, the HAL, the calls told to
// fail and the last error. The process (process/process.h) owns it, below
// the window manager; Get() finds it there.
#pragma once
#include <memory>
#include <new>
#include <string_view>

#include "kernel/board.h"
#include "kernel/clock.h"
#include "kernel/code_page.h"
#include "kernel/debug_output.h"
#include "kernel/device_manager.h"
#include "kernel/fault_plan.h"
#include "kernel/hal.h"
#include "kernel/handle_table.h"
#include "kernel/user_side.h"
#include "trace/transcript.h"

namespace ce {

class Kernel {
public:
    // The running terminal's kernel.
    static Kernel& Get();

    explicit Kernel(Clock::Mode mode);
    ~Kernel();
    Kernel(const Kernel&) = delete;
    Kernel& operator=(const Kernel&) = delete;

    // Destroyed last: the drivers and HAL registered below live in it.
    std::unique_ptr<Board> board;
    Clock clock;
    trace::Transcript transcript;
    HandleTable handles;
    DeviceManager devices;
    CodePages codePages;
    DebugOutput debug;
    Hal* hal = nullptr;  // none: KernelIoControl is not supported
    FaultPlan faults;
    DWORD lastError = 0;
    UserSide* userSide = nullptr;  // the front end; none: time passes on the clock alone

    // Lets ms of terminal time pass while the program waits: the front end
    // shows the wait, or without one the clock passes it.
    void Wait(uint32_t ms);
    // A piece of debug output, formatted: kept and recorded.
    void Debug(const std::u16string& text);
    // Suspends the terminal until it is woken; false when nobody will wake it.
    bool Suspend();
    // Records a line the terminal has for the person at it, and has the
    // front end tell it (without one, standard error).
    void Diagnostic(const std::string& line);

    // The terminal ran short of memory for what the user's side asked: the
    // run ends with one line saying so and status 2 (the exit report's).
    void ShortOfMemory() { shortOfMemory = true; }
    bool shortOfMemory = false;
    // A call of the program's that the terminal has no memory for fails as
    // a kernel short of memory fails it (`failed`, ERROR_NOT_ENOUGH_MEMORY),
    // rather than throwing through the program's code, its exit-time
    // destructors included.
    template <typename Result, typename Call>
    Result Guarded(Result failed, Call&& call) {
        try {
            return call();
        } catch (const std::bad_alloc&) {
            ShortOfMemory();
            lastError = ERROR_NOT_ENOUGH_MEMORY;
            return failed;
        }
    }

    // Counts a call of `call` for the fault plan: true when this one is to
    // fail; the transcript is told, and the last error is set as a kernel
    // short of memory would set it.
    bool Trip(std::string_view call);
};

}  // namespace ce
