// A front end: what faces the person at the terminal. The window manager
// asks it for the user's next action while a dialog or message box waits,
// and reports there what does not fit; the kernel has it show the program's
// waits, the suspended terminal and the terminal's own lines (UserSide).
// One is chosen per run; each implements all of these.
#pragma once
#include <cstdint>
#include <string>

#include "kernel/user_side.h"
#include "wm/user_action.h"

namespace ce {

class ScreenView;

class FrontEnd : public UserSide {
public:
    // Blocks until the user acts on what the screen shows.
    virtual UserAction NextAction(const ScreenView& screen) = 0;
    // The action did not fit the screen: the run stops, and every window
    // still open is closed as Cancel would.
    virtual void Rejected(const UserAction& action, const std::string& why) = 0;
    // The input ended while a window was open; it is being closed as Cancel would.
    virtual void LeftOpen(const std::string& what) = 0;
    // A check did not hold: the run stops as after a rejected action.
    virtual void CheckFailed(const UserAction& check, const std::string& found) {
        Rejected(check, "expected " + check.Describe() + ", found " + found);
    }
    // The terminal is up, its state loaded, and the program about to start.
    virtual void TerminalReady() {}
    // The program has ended; checks left in the input are made against
    // what it left (no window, the terminal's state), and any other input it
    // never took is reported.
    virtual void ProgramEnded() {}
    // True once the run stopped short, left windows open or left input unused.
    virtual bool Failed() const = 0;
    // The run's status when it did not go as its input said: 1 when a check
    // failed, 2 when the input did not fit; 0 otherwise.
    virtual int FailureStatus() const { return Failed() ? 2 : 0; }

    // As no one sits at the terminal: the wait passes on the terminal's
    // clock, nobody wakes the suspended terminal, and a line goes to
    // standard error. The screen does each its own way.
    void Wait(uint32_t ms) override;
    bool Suspend() override { return false; }
    void Diagnostic(const std::string& line) override;
};

}  // namespace ce
