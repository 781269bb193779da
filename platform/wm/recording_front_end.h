// A front end that records: the person acts on the front end it wraps (the
// screen), and each action, each check they ask for and the settings that
// changed by the program's end become a script's lines (SessionRecorder),
// written as the session goes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "wm/front_end.h"
#include "wm/session_recorder.h"

namespace ce {

class RecordingFrontEnd : public FrontEnd {
public:
    using Settings = std::vector<std::pair<std::string, std::string>>;
    struct Outlets {
        // A line, written through to its file before this returns.
        std::function<void(const std::string& line)> write;
        // The line a signal ending the process now would still owe the file
        // (empty: none), with its line end.
        std::function<void(const std::string& bytes)> owe;
        // The terminal's settings as they are now, by name.
        std::function<Settings()> settings;
    };
    RecordingFrontEnd(std::unique_ptr<FrontEnd> shown, Outlets outlets);

    // A check of the screen in front, recorded; what it checks, for the person.
    std::string Check(const ScreenView& screen);

    void TerminalReady() override;
    UserAction NextAction(const ScreenView& screen) override;
    void ProgramEnded() override;

    void Rejected(const UserAction& action, const std::string& why) override { shown_->Rejected(action, why); }
    void LeftOpen(const std::string& what) override { shown_->LeftOpen(what); }
    void CheckFailed(const UserAction& check, const std::string& found) override { shown_->CheckFailed(check, found); }
    bool Failed() const override { return shown_->Failed(); }
    int FailureStatus() const override { return shown_->FailureStatus(); }
    void Wait(uint32_t ms) override { shown_->Wait(ms); }
    bool Suspend() override { return shown_->Suspend(); }
    void Diagnostic(const std::string& line) override { shown_->Diagnostic(line); }

private:
    void OwePending(const ScreenFacts& screen);

    std::unique_ptr<FrontEnd> shown_;
    Outlets outlets_;
    SessionRecorder recorder_;
    Settings atStart_;
};

}  // namespace ce
