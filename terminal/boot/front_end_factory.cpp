/*
 * Chooses and builds the run's front end from the configuration: a driven front end, a picturing
 * or scripted one, or the interactive curses console. The driven and console front ends may be
 * wrapped in a recording front end that writes each line to a file descriptor. MakeFrontEnd
 * returns either the front end or a message saying why there is none. Curses is started and sized
 * before the console is made, and ended again if sizing fails. TimeOf picks the clock mode from
 * the same checks, and CloseScreen ends the curses session.
 */
#include "boot/front_end_factory.h"

#include "boot/driven_front_end.h"
#include "hardware_json.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/console_front_end.h"
#include "console/curses_session.h"
#include "console/tty_guard.h"
#include "paint/picturing_front_end.h"
#include "paint/screen_pictures.h"
#include "trace/line_output.h"
#include "wm/recording_front_end.h"
#include "wm/scripted_front_end.h"

namespace terminal {

namespace {

// The session on the screen (`shown`), written to `fd` line by line as it
// goes; `takeChecks` hands the screen its check key.
std::unique_ptr<ce::FrontEnd> Recording(std::unique_ptr<ce::FrontEnd> shown, int fd, const Terminal& device,
                                        const std::function<void(ce::RecordingFrontEnd*)>& takeChecks) {
    auto* screen = shown.get();
    // Failures of the recording are reported through the wrapped front end's Diagnostic, and the
    // session continues without the recording.
    auto stops = [screen](const std::string& why) {
        screen->Diagnostic("the recording stops here (" + why + "); the session goes on without it");
    };
    std::FILE* file = fdopen(fd, "w");
    // An fdopen failure is reported to the screen before the output is made.
    if (!file) stops(std::strerror(errno));
    auto out = std::make_shared<ce::trace::LineOutput>(file, stops);
    ce::RecordingFrontEnd::Outlets outlets;
    // Each line gets its newline and is flushed at once, so it reaches the descriptor as it is
    // written rather than waiting in the stdio buffer.
    outlets.write = [out](const std::string& line) {
        out->Write(line + "\n");
        out->Flush();
    };
    outlets.owe = [fd](const std::string& bytes) { ce::console::tty::OweOnEnd(fd, bytes); };
    // This captures `device` by reference, so the device must outlive the recording front end.
    outlets.settings = [&device] { return device.Settings(); };
    auto recording = std::make_unique<ce::RecordingFrontEnd>(std::move(shown), std::move(outlets));
    // The shown front end is now owned by `recording`, so the raw recorder pointer handed over
    // here stays valid as long as the recording does.
    takeChecks(recording.get());
    return recording;
}

}  // namespace

ce::Clock::Mode TimeOf(const SimConfig& config) {
    // Driven runs follow `realTime`; otherwise scripted runs use virtual time and interactive runs
    // use real time.
    if (config.Driven()) return config.realTime ? ce::Clock::Mode::Real : ce::Clock::Mode::Virtual;
    return config.Scripted() ? ce::Clock::Mode::Virtual : ce::Clock::Mode::Real;
}

std::variant<std::unique_ptr<ce::FrontEnd>, std::string> MakeFrontEnd(const SimConfig& config, std::string script,
                                                                     const Terminal& device, const std::string& program) {
    if (config.Driven()) {
        auto driven = std::make_unique<DrivenFrontEnd>(config.driverFd, config.codePage, config.realTime, config.personDrives,
                                                       [&device] { return HardwareJson(device.Rows(), device.Settings()); });
        if (config.recordFd < 0) return driven;
        // The raw pointer is taken before the move so the check hook can still reach the driven
        // front end, which the recording then owns.
        auto* page = driven.get();
        return Recording(std::move(driven), config.recordFd, device, [page](ce::RecordingFrontEnd* recorder) {
            page->TakeChecks([recorder](const ce::ScreenView& screen) { return recorder->Check(screen); });
        });
    }
    // Scripted runs are never wrapped in a recording, even when `recordFd` is set.
    if (config.Scripted() && !config.screenshotDir.empty())
        return std::make_unique<ce::paint::PicturingFrontEnd>(std::move(script), stderr, config.scriptName,
                                                              config.screenshotDir);
    if (config.Scripted()) return std::make_unique<ce::ScriptedFrontEnd>(std::move(script), stderr, config.scriptName);

    using ce::console::CursesSession;
    // This is checked before curses starts, so a run with no terminal touches nothing.
    if (!isatty(STDOUT_FILENO))
        return "the screen needs standard output on a terminal; or script the run: terminal-sim --script FILE " + program +
               " (terminal-sim --help tells how)";
    if (auto error = CursesSession::Start()) return "no screen: " + *error;
    if (!CursesSession::Get().AwaitSize()) {
        // The session started above is ended here, so the user's terminal is given back before the
        // error returns.
        CursesSession::End();
        return std::string("the screen's input ended before its window was large enough");
    }
    auto console = std::make_unique<ce::console::ConsoleFrontEnd>(
        CursesSession::Get(), [&device] { return PanelRows(device.Rows()); }, &CursesSession::End);
    if (!config.screenshotDir.empty()) {
        // A picture each time the screen changes, beside the text screen.
        auto* shown = console.get();
        auto pictures = std::make_shared<ce::paint::ScreenPictures>(
            config.screenshotDir, [shown](const std::string& line) { shown->Diagnostic(line); });
        // The lambda holds the shared pointer, which keeps the pictures alive for as long as the
        // console keeps its watcher.
        console->WatchScreen([pictures](const ce::ScreenView& screen) { pictures->Take(screen, true); });
    }
    if (config.recordFd >= 0) {
        auto* shown = console.get();
        return Recording(std::move(console), config.recordFd, device, [shown](ce::RecordingFrontEnd* recorder) {
            shown->TakeChecks([recorder](const ce::ScreenView& screen) { return recorder->Check(screen); });
        });
    }
    return console;
}

void CloseScreen() { ce::console::CursesSession::End(); }

}  // namespace terminal
