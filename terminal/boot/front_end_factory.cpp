#include "boot/front_end_factory.h"

#include <unistd.h>

#include "console/console_front_end.h"
#include "console/curses_session.h"
#include "paint/picturing_front_end.h"
#include "paint/screen_pictures.h"
#include "wm/scripted_front_end.h"

namespace terminal {

ce::Clock::Mode TimeOf(const SimConfig& config) {
    return config.Scripted() ? ce::Clock::Mode::Virtual : ce::Clock::Mode::Real;
}

std::variant<std::unique_ptr<ce::FrontEnd>, std::string> MakeFrontEnd(const SimConfig& config, std::string script,
                                                                     const Terminal& device, const std::string& program) {
    if (config.Scripted() && !config.screenshotDir.empty())
        return std::make_unique<ce::paint::PicturingFrontEnd>(std::move(script), stderr, config.scriptName,
                                                              config.screenshotDir);
    if (config.Scripted()) return std::make_unique<ce::ScriptedFrontEnd>(std::move(script), stderr, config.scriptName);

    using ce::console::CursesSession;
    if (!isatty(STDOUT_FILENO))
        return "the screen needs standard output on a terminal; or script the run: terminal-sim --script FILE " + program +
               " (terminal-sim --help tells how)";
    if (auto error = CursesSession::Start()) return "no screen: " + *error;
    if (!CursesSession::Get().AwaitSize()) {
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
        console->WatchScreen([pictures](const ce::ScreenView& screen) { pictures->Take(screen, true); });
    }
    return console;
}

void CloseScreen() { ce::console::CursesSession::End(); }

}  // namespace terminal
