// The front end of scripted runs: the user's actions come from a script,
// whatever does not fit is reported on the error stream with the script's
// name and line, the program's waits pass in virtual time at once, and the
// terminal's own lines go to the error stream as they are.
#pragma once
#include <cstdio>
#include <string>

#include "wm/front_end.h"
#include "wm/script.h"

namespace ce {

class ScriptedFrontEnd : public FrontEnd {
public:
    // The script must have been checked (CheckScript); `scriptName` names it
    // in the lines on `errors` ("terminal-sim: script NAME line N: ...").
    ScriptedFrontEnd(std::string script, std::FILE* errors, std::string scriptName);

    UserAction NextAction(const ScreenView& screen) override;
    // The script's next action, whatever the screen: nothing more once the run stopped.
    UserAction Next();
    void Rejected(const UserAction& action, const std::string& why) override;
    void CheckFailed(const UserAction& check, const std::string& found) override;
    void LeftOpen(const std::string& what) override;
    void ProgramEnded() override;
    bool Failed() const override { return status_ != 0; }
    int FailureStatus() const override { return status_; }
    // The line goes to the error stream, if there is one.
    void Diagnostic(const std::string& line) override;

private:
    // "terminal-sim: script NAME line N: " and the message, as one line.
    void Report(int line, const std::string& message);
    void Stop(int status);

    std::string text_;
    ScriptReader script_{text_};
    bool stopped_ = false;
    int status_ = 0;
    std::FILE* errors_;
    std::string name_;
};

}  // namespace ce
