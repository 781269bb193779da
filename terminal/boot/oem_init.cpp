// Brings the simulated terminal up inside the program's process, before the
// program's WinMain: the configuration the runner left in the environment,
// the script, the persisted state, the drivers and HAL, the transcript and
// the front end.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "boot/front_end_factory.h"
#include "crt/oem.h"
#include "fd_io.h"
#include "process/process.h"
#include "terminal.h"
#include "text/excerpt.h"
#include "trace/json_lines_sink.h"
#include "trace/narration_sink.h"
#include "script_check.h"

namespace {

std::string ProgramName(const char* argv0) {
    std::string name = argv0 ? argv0 : "program";
    size_t slash = name.rfind('/');
    return ce::text::Excerpt(slash == std::string::npos ? name : name.substr(slash + 1));
}

// Every line the terminal has for the person running it starts alike,
// whichever program it runs.
int Fail(const std::string& message) {
    std::fprintf(stderr, "terminal-sim: %s\n", message.c_str());
    return 2;
}

// A reader that goes away ends the transcript, not the run.
ce::trace::LineOutput::OnFail Gone(const char* what) {
    return [what](const std::string& why) {
        std::fprintf(stderr, "terminal-sim: the %s stops here (%s); the run goes on without it\n", what, why.c_str());
    };
}

bool AttachSinks(ce::Kernel& kernel, const terminal::SimConfig& config) {
    if (config.transcriptFd >= 0) {
        // The runner opened the file without emptying it, in case the run could not go ahead.
        if (config.emptyTranscript && !terminal::EmptyFile(config.transcriptFd)) return false;
        std::FILE* out = config.transcriptFd == 1 ? stdout : fdopen(config.transcriptFd, "w");
        if (!out) return false;
        kernel.transcript.Attach(std::make_shared<ce::trace::JsonLinesSink>(out, Gone("transcript")));
    }
    if (config.narrationFd >= 0) {
        std::FILE* out = config.narrationFd == 1 ? stdout : fdopen(config.narrationFd, "w");
        if (!out) return false;
        kernel.transcript.Attach(std::make_shared<ce::trace::NarrationSink>(out, Gone("account of the run")));
    }
    return true;
}

// The run as the runner set it up; a program started directly takes its
// script from standard input when that is a file or a pipe, and tells the
// run on standard output.
std::variant<terminal::SimConfig, std::string> RunConfig() {
    auto parsed = terminal::SimConfig::FromEnvironment();
    if (auto* error = std::get_if<std::string>(&parsed)) return *error;
    auto config = std::get<terminal::SimConfig>(parsed);
    if (auto error = config.ResolveStateDir()) return *error;
    if (!config.Scripted() && !config.Driven() && !isatty(STDIN_FILENO)) {
        config.scriptFd = STDIN_FILENO;
        if (config.transcriptFd < 0 && config.narrationFd < 0) config.narrationFd = STDOUT_FILENO;
    }
    // A script the runner did not name is the one on standard input.
    if (config.Scripted() && config.scriptName.empty()) config.scriptName = "(standard input)";
    return config;
}

// The script, read whole and checked before anything runs.
std::optional<std::string> ReadCheckedScript(const terminal::SimConfig& config, std::string& text) {
    if (auto error = terminal::ReadScript(config.scriptFd, text)) return "script " + config.scriptName + " " + *error;
    close(config.scriptFd);
    if (auto error = terminal::CheckTerminalScript(text))
        return "script " + config.scriptName + " line " + std::to_string(error->line) + ": " + error->message;
    return std::nullopt;
}

}  // namespace

int OEMInit(int argc, char** argv) {
    // A closed output is a write error to report, in every run.
    signal(SIGPIPE, SIG_IGN);
    std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
    auto loaded = RunConfig();
    if (auto* error = std::get_if<std::string>(&loaded)) return Fail(*error);
    const terminal::SimConfig& config = std::get<terminal::SimConfig>(loaded);
    std::string script;
    if (config.Scripted())
        if (auto error = ReadCheckedScript(config, script)) return Fail(*error);

    ce::Process& process = ce::Process::Get();
    ce::Kernel& kernel = process.kernel;
    kernel.clock.Restart(terminal::TimeOf(config));

    // The kernel keeps the board for the life of the process: its drivers
    // and HAL serve the program's exit-time code too.
    auto board = std::make_unique<terminal::Terminal>(config);
    terminal::Terminal& device = *board;
    kernel.board = std::move(board);
    // The screen first: a run that cannot show it stores nothing. What the
    // power-on records waits for the transcript, which is opened last.
    kernel.transcript.Hold();
    auto frontEnd = terminal::MakeFrontEnd(config, std::move(script), device, program);
    if (auto* error = std::get_if<std::string>(&frontEnd)) return Fail(*error);
    if (auto error = device.PowerOn()) {
        terminal::CloseScreen();
        return Fail(*error);
    }
    // The run goes ahead: only now is a transcript written over.
    if (!AttachSinks(kernel, config)) {
        terminal::CloseScreen();
        return Fail("cannot write the transcript");
    }
    kernel.transcript.Release();
    auto& ready = std::get<std::unique_ptr<ce::FrontEnd>>(frontEnd);
    ready->TerminalReady();
    process.SetFrontEnd(std::move(ready));
    return 0;
}
