#include "wm/scripted_front_end.h"

#include <new>

#include "kernel/kernel.h"
#include "trace/events.h"
#include "wm/screen_facts.h"

namespace ce {

ScriptedFrontEnd::ScriptedFrontEnd(std::string script, std::FILE* errors, std::string scriptName)
    : text_(std::move(script)), errors_(errors), name_(std::move(scriptName)) {}

void ScriptedFrontEnd::Report(int line, const std::string& message) {
    if (!errors_) return;
    std::string where = "terminal-sim: script " + name_ + (line ? " line " + std::to_string(line) : "") + ": ";
    std::fprintf(errors_, "%s%s\n", where.c_str(), message.c_str());
}

void ScriptedFrontEnd::Stop(int status) {
    stopped_ = true;
    if (!status_) status_ = status;
}

UserAction ScriptedFrontEnd::Next() {
    if (stopped_) return UserAction{};
    try {
        return script_.Next().value_or(UserAction{});
    } catch (const std::bad_alloc&) {
        // A line within the limits that this terminal has no memory for:
        // the run stops, and its windows close as Cancel would.
        Report(0, "not enough memory to take the script's next line; the run stops");
        Stop(2);
        return UserAction{};
    }
}

UserAction ScriptedFrontEnd::NextAction(const ScreenView&) { return Next(); }

void ScriptedFrontEnd::Rejected(const UserAction& action, const std::string& why) {
    Report(action.line, action.Describe() + ": " + why + "; the run stops");
    Stop(2);
}

void ScriptedFrontEnd::CheckFailed(const UserAction& check, const std::string& found) {
    Report(check.line, check.Describe() + " does not hold: found " + found + "; the run stops");
    Stop(1);
}

void ScriptedFrontEnd::LeftOpen(const std::string& what) {
    // After a stop every open window closes this way; the stop was reported already.
    if (!stopped_) Report(0, "the script ended with " + what + " still open; closing it as Cancel would");
    if (!status_) status_ = 2;
}

void ScriptedFrontEnd::Diagnostic(const std::string& line) {
    if (errors_) WriteDiagnostic(errors_, line);
}

void ScriptedFrontEnd::ProgramEnded() {
    // Checks after the program's end look at what it left: the terminal's
    // state after its exit-time request, and no window.
    while (!stopped_) {
        UserAction next = Next();
        if (next.kind == UserAction::Kind::EndOfInput) return;
        if (next.kind == UserAction::Kind::Expect) {
            ReportCheck(next, CheckMismatch(next, ScreenFacts{}), this);
            continue;
        }
        Kernel::Get().transcript.Emit(trace::Event(trace::ev::scriptUnused).Num("line", next.line));
        Report(next.line, next.Describe() + ": the program ended before this action; the rest of the script is unused");
        Stop(2);
    }
}

}  // namespace ce
