// The front end of a program driven from outside (a WebDriver session of
// terminal-sim --serve): one line each way on a socket. When the program
// waits for the user, it sends the screen as JSON ({"screen": …}: the
// dialog, its controls with their texts and screen rectangles, the focus,
// the box in front) and reads the next line: an action in the script's
// words ("click 1001", "type \"ab\""), or "picture", answered with the
// screen as PNG ({"png": BASE64}) before the next line is read. The
// program's end is {"ended": true}; the socket closing is the input's end,
// and the windows close as Cancel would close them.
#pragma once
#include <optional>
#include <string>

#include "wm/front_end.h"

namespace terminal {

class DrivenFrontEnd : public ce::FrontEnd {
public:
    DrivenFrontEnd(int fd, unsigned codePage, bool realTime) : fd_(fd), codePage_(codePage), realTime_(realTime) {}

    ce::UserAction NextAction(const ce::ScreenView& screen) override;
    void Rejected(const ce::UserAction& action, const std::string& why) override { rejected_ = why; }
    void LeftOpen(const std::string&) override {}
    void ProgramEnded() override;
    bool Failed() const override { return false; }
    void Wait(uint32_t ms) override;

private:
    bool Send(const std::string& line);
    std::optional<std::string> Receive();

    int fd_;
    unsigned codePage_;
    bool realTime_;
    std::string pending_;
    std::optional<std::string> rejected_;
};

// The screen as the driving side reads it.
std::string ScreenJson(const ce::ScreenView& screen, const std::optional<std::string>& rejected);

}  // namespace terminal
