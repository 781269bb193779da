// The front end of a program driven from outside (a WebDriver session or
// the browser page of terminal-sim --serve): one line each way on a socket.
// When the program waits for the user, it sends the screen as JSON
// ({"screen": …}: the dialog, its controls with their texts and screen
// rectangles, the focus, the box in front; with the hardware and the debug
// output new since) and reads the next line: an action in the script's
// words ("click 1001", "type \"ab\""); "point X Y", a click at a pixel;
// "check", a check for the recording, answered with {"status": …};
// "picture", answered with the screen as PNG ({"png": BASE64}). A wait in
// real time is {"busy": MS} as it starts; a line the terminal has for the
// person is {"status": LINE}; a suspend is {"suspended": true},
// woken by "wake" when a person drives. The program's end is
// {"ended": true}; the socket closing is the input's end, and the windows
// close as Cancel would close them.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "wm/front_end.h"

namespace terminal {

class DrivenFrontEnd : public ce::FrontEnd {
public:
    // `hardware`: the terminal's devices as they are now (hardware_json.h).
    DrivenFrontEnd(int fd, unsigned codePage, bool realTime, bool personDrives = false,
                   std::function<nlohmann::json()> hardware = {})
        : fd_(fd), codePage_(codePage), realTime_(realTime), personDrives_(personDrives), hardware_(std::move(hardware)) {}

    // Checks for a recording: what a check of the screen in front recorded.
    void TakeChecks(std::function<std::string(const ce::ScreenView&)> check) { check_ = std::move(check); }

    ce::UserAction NextAction(const ce::ScreenView& screen) override;
    void Rejected(const ce::UserAction& action, const std::string& why) override { rejected_ = why; }
    void LeftOpen(const std::string&) override {}
    void ProgramEnded() override;
    bool Failed() const override { return false; }
    void Wait(uint32_t ms) override;
    bool Suspend() override;
    // Said to the driving side as a status line, in place of standard error.
    void Diagnostic(const std::string& line) override;

private:
    bool Send(const std::string& line);
    // A line for the driver, with the hardware and the debug output new since the last.
    bool Tell(nlohmann::json message);
    std::optional<std::string> Receive();

    int fd_;
    unsigned codePage_;
    bool realTime_;
    bool personDrives_;
    std::function<nlohmann::json()> hardware_;
    std::function<std::string(const ce::ScreenView&)> check_;
    size_t debugSent_ = 0;
    std::string pending_;
    std::optional<std::string> rejected_;
};

// The screen as the driving side reads it, the value of a line's "screen".
nlohmann::json ScreenObject(const ce::ScreenView& screen, const std::optional<std::string>& rejected);

}  // namespace terminal
