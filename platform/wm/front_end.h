// A front end: what faces the person at the terminal. The window manager
// asks it for the user's next action while a dialog or message box waits,
// and reports there what does not fit; the kernel has it show the program's
// waits, the suspended terminal and the terminal's own lines (UserSide).
// One is chosen per run; each implements all of these.
#pragma once
#include <cstdint>
#include <string>

#include "kernel/user_side.h"

namespace ce {

struct UserAction {
    enum class Kind { SetText, Click, Focus, Ok, Cancel, Dismiss, Wait, EndOfInput };
    Kind kind = Kind::EndOfInput;
    int id = 0;
    std::u16string text;
    uint32_t ms = 0;
    int line = 0;  // where the action came from, for messages; 0 if nowhere

    static const char* Name(Kind kind);
};

class WindowManager;

class FrontEnd : public UserSide {
public:
    // Blocks until the user acts on what the window manager shows.
    virtual UserAction NextAction(const WindowManager& screen) = 0;
    // The action did not fit the screen: the run stops, and every window
    // still open is closed as Cancel would.
    virtual void Rejected(const UserAction& action, const std::string& why) = 0;
    // The input ended while a window was open; it is being closed as Cancel would.
    virtual void LeftOpen(const std::string& what) = 0;
    // The program has ended; input it never took is reported here.
    virtual void ProgramEnded() {}
    // True once the run stopped short, left windows open or left input unused.
    virtual bool Failed() const = 0;

    // As no one sits at the terminal: the wait passes on the terminal's
    // clock, nobody wakes the suspended terminal, and a line goes to
    // standard error. The screen does each its own way.
    void Wait(uint32_t ms) override;
    bool Suspend() override { return false; }
    void Diagnostic(const std::string& line) override;
};

}  // namespace ce
