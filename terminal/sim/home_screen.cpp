#include "sim/home_screen.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "console/curses_session.h"
#include "console/screen_help.h"
#include "console/terminal_view.h"
#include "console/tty_guard.h"
#include "console/text_cells.h"
#include "programs.h"
#include "sim/emulator.h"
#include "sim/status.h"
#include "text/utf.h"

namespace terminal {

namespace {

using namespace ce::console;

// Text that is not valid UTF-8 shows as "?".
std::u16string U16(const std::string& utf8) { return ce::text::Utf8ToUtf16(utf8).value_or(u"?"); }

// Runs one program on the screen and waits for it; how it ended.
std::string Start(CursesSession& session, const SimConfig& config, const std::string& path, const std::string& name) {
    // Pause hands the terminal to the child. Flushing every stdio stream first keeps buffered
    // output from being written again by the forked copy.
    session.Pause();
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        // Child only: the configuration goes into the environment the program inherits, and _exit
        // on failure skips the parent's exit handlers and stdio flushes.
        config.Export();
        char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
        std::string why = ExecProgram(path, argv);
        std::fprintf(stderr, "terminal-sim: cannot start %s: %s\n", path.c_str(), why.c_str());
        _exit(127);
    }
    // Ctrl-C and Ctrl-\ are the program's while it runs, as with a shell.
    struct sigaction ignore, oldInt, oldQuit;
    std::memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    // Set after fork and only in the parent, so the child keeps its own dispositions; the saved
    // actions are put back before Resume.
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    int status = 0;
    std::string ended;
    if (child < 0) {
        ended = "could not start " + name + ": " + std::strerror(errno);
    } else {
        // A signal that ends the home screen ends the program first.
        tty::SetChild(child);
        // Waits again only when a signal interrupted the wait.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        tty::SetChild(0);
        if (WIFEXITED(status))
            ended = name + " ended with exit code " + std::to_string(WEXITSTATUS(status)) + ".";
        else if (WIFSIGNALED(status))
            ended = name + " was stopped by signal " + std::to_string(WTERMSIG(status)) + " (" +
                    strsignal(WTERMSIG(status)) + ").";
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    session.Resume();
    return ended;
}

}  // namespace

int RunHomeScreen(SimConfig& config, const std::string& programFolder,
                  const std::function<std::optional<std::string>()>& goAhead,
                  const std::function<std::string(const std::string& program, SimConfig& config)>& beforeStart) {
    std::vector<ProgramSpec> programs = ProgramsIn(programFolder);
    if (programs.empty()) {
        std::fprintf(stderr, "terminal-sim: no programs beside terminal-sim in %s\n", programFolder.c_str());
        return 2;
    }
    if (auto error = CursesSession::Start()) {
        std::fprintf(stderr, "terminal-sim: no screen: %s\n", error->c_str());
        return 2;
    }
    CursesSession& session = CursesSession::Get();
    std::optional<std::string> refused =
        session.AwaitSize() ? goAhead() : std::string("the screen's input ended before its window was large enough");
    if (refused) {
        CursesSession::End();
        std::fprintf(stderr, "terminal-sim: %s\n", refused->c_str());
        return 2;
    }
    std::vector<std::u16string> names;
    for (const auto& p : programs) names.push_back(U16(p.name));
    int selected = 0;
    ScreenKeys keys;
    std::u16string status = u"Choose a program and press Enter.";
    while (true) {
        // The whole screen is repainted each pass from the current size, with the hardware status
        // read afresh from config.
        Canvas canvas = CanvasFor(session.Size());
        FrameState frame;
        frame.hardware = PanelRows(ReadStatus(config).rows);
        frame.status = status;
        frame.keys = KeysLine(Screen::Home);
        PaintFrame(canvas, frame);
        PaintHome(canvas, names, selected, U16(programs[selected].name + ": " + programs[selected].about + "."));
        if (keys.helpOpen()) PaintHelp(canvas, Screen::Home);
        session.Show(canvas, std::nullopt);

        Input in = session.Read(-1);
        int start = -1;
        if (in.kind == Input::Kind::End) break;
        // Input that keys.Take consumes skips the home screen's own handling for this pass.
        if (keys.Take(in, false, session)) continue;
        if (in.kind == Input::Kind::Key) {
            int n = static_cast<int>(names.size());
            // Wraps around: with 3 programs, Down from 2 gives 0, and Up from 0 gives (0 + 3 - 1)
            // % 3 = 2.
            if (in.key == kKeyDown || in.key == kKeyTab || in.key == kKeyRight) selected = (selected + 1) % n;
            if (in.key == kKeyUp || in.key == kKeyBackTab || in.key == kKeyLeft) selected = (selected + n - 1) % n;
            if (in.key == kKeyEnter || in.key == kKeySpace) start = selected;
            if (in.key == kKeyEscape) break;
        } else if (in.kind == Input::Kind::Text && (in.text == U"q" || in.text == U"Q")) {
            break;
        } else if (in.kind == Input::Kind::Click) {
            for (int i = 0; i < static_cast<int>(names.size()); ++i)
                if (HomeItem(i).Contains(in.x, in.y)) start = selected = i;
        }
        if (start >= 0) {
            const std::string& name = programs[start].name;
            // Runs before the fork, so changes it makes to config reach the program through Export
            // in the child.
            std::string note = beforeStart ? beforeStart(name, config) : "";
            std::string ended = Start(session, config, programFolder + "/" + name, name);
            // The note, if any, follows the ending after a space.
            status = U16(note.empty() ? ended : ended + " " + note);
        }
    }
    CursesSession::End();
    return 0;
}

}  // namespace terminal
