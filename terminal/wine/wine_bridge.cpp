// wine-bridge: a terminal for a program built for Win32, run under Wine. It
// starts as any of the terminal's programs does (the board powered on from
// the state folder, the transcript, the script's front end), then starts the
// program's .exe under Wine with its standard input and output joined to
// this process, and answers what the program's CE kernel DLL asks: the
// kernel calls go to the same kernel services, drivers and HAL as a host
// program's, the framework's events join the transcript, and the script's
// actions go to the program's agent.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fd_io.h"
#include "kernel/kernel.h"
#include "pkfuncs.h"
#include "process/process.h"
#include "wine/bridge_requests.h"
#include "wm/scripted_front_end.h"
#include <windows.h>

namespace {

bool ReadLine(int fd, std::string& pending, std::string& line) {
    while (true) {
        size_t end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        char buffer[65536];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        pending.append(buffer, static_cast<size_t>(n));
    }
}

// Runs a program of Wine's and waits for it: 0 when it went well.
int RunWine(const char* wine, std::vector<std::string> args) {
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO), dup2(null, STDOUT_FILENO), dup2(null, STDERR_FILENO);
        std::vector<char*> argv = {const_cast<char*>(wine)};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(wine, argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0) return -1;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The folder a path names a file in.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// A prefix Wine has not made yet is made once, before the first run, and
// set up as the terminal's screen (wine-prefix.reg, beside the programs and
// this one).
bool PreparePrefix(const char* wine, const char* exe) {
    const char* prefix = std::getenv("WINEPREFIX");
    if (!prefix || access((std::string(prefix) + "/system.reg").c_str(), F_OK) == 0) return true;
    std::fprintf(stderr, "terminal-sim: making the Wine prefix %s (once: some seconds)\n", prefix);
    std::string reg = "Z:" + FolderOf(exe) + "/wine-prefix.reg";
    for (char& c : reg)
        if (c == '/') c = '\\';
    // Made in the terminal's own locale, whatever this run's code page: the
    // fonts Wine sets up then have the Chinese characters.
    std::string runLocale = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    int made = RunWine(wine, {"wineboot", "-i"});
    setenv("LC_ALL", runLocale.c_str(), 1);
    if (made != 0 || RunWine(wine, {"regedit", "/S", reg}) != 0) {
        std::fprintf(stderr, "terminal-sim: Wine could not make its prefix in %s\n", prefix);
        return false;
    }
    // The desktop wineboot started was made before the settings: it ends,
    // and the run's own desktop is made with them.
    RunWine((FolderOf(wine) + "/wineserver").c_str(), {"-k"});
    return true;
}

// Without a display, one of its own for the run: Xvfb, which names the
// display it took on a pipe. Its process, or 0 when none could start.
pid_t StartDisplay() {
    int named[2];
    if (pipe2(named, O_CLOEXEC)) return 0;
    pid_t xvfb = fork();
    if (xvfb == 0) {
        dup2(named[1], 3);  // dup2 clears close-on-exec on the copy
        int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO), dup2(null, STDOUT_FILENO), dup2(null, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(named[1]);
    std::string display;
    char c;
    while (xvfb > 0 && read(named[0], &c, 1) == 1 && c != '\n') display += c;
    close(named[0]);
    if (xvfb <= 0 || display.empty()) {
        if (xvfb > 0) waitpid(xvfb, nullptr, 0);
        return 0;
    }
    setenv("DISPLAY", (":" + display).c_str(), 1);
    return xvfb;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPTSTR, int) {
    const char* exe = std::getenv("TERMINAL_SIM_WINE_EXE");
    const char* wine = std::getenv("TERMINAL_SIM_WINE");
    if (!exe || !wine) {
        std::fprintf(stderr, "terminal-sim: wine-bridge runs only under terminal-sim --wine\n");
        return 2;
    }
    pid_t display = 0;
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
        display = StartDisplay();
        if (!display) {
            std::fprintf(stderr, "terminal-sim: no X display for Wine: DISPLAY is not set and Xvfb could not start "
                                 "(apt-get install xvfb)\n");
            return 2;
        }
    }
    if (!PreparePrefix(wine, exe)) return 2;
    int toProgram[2], fromProgram[2];
    if (pipe2(toProgram, O_CLOEXEC) || pipe2(fromProgram, O_CLOEXEC)) {
        std::perror("terminal-sim: pipe");
        return 2;
    }
    pid_t child = fork();
    if (child == 0) {
        dup2(toProgram[0], STDIN_FILENO);
        dup2(fromProgram[1], STDOUT_FILENO);
        // Wine's own messages, and the services it starts, which would keep
        // the caller's error stream open long after the run.
        if (int null = open("/dev/null", O_WRONLY | O_CLOEXEC); null >= 0) dup2(null, STDERR_FILENO);
        execl(wine, wine, exe, static_cast<char*>(nullptr));
        std::fprintf(stderr, "terminal-sim: cannot start %s: %s\n", wine, std::strerror(errno));
        _exit(127);
    }
    close(toProgram[0]);
    close(fromProgram[1]);
    if (child < 0) {
        std::perror("terminal-sim: fork");
        return 2;
    }

    // The agent asks for the next action only in a scripted run, whose front end is the script's.
    terminal::wine::Session session;
    if (const char* folder = std::getenv("TERMINAL_SIM_WINE_SCREENSHOTS")) session.screenshots.emplace(folder);
    std::optional<terminal::wine::ScriptPlayer> player;
    if (auto* script = dynamic_cast<ce::ScriptedFrontEnd*>(ce::Process::Get().frontEnd())) player.emplace(*script);
    session.player = player ? &*player : nullptr;
    std::string pending, line;
    while (ReadLine(fromProgram[0], pending, line))
        if (!terminal::WriteAll(toProgram[1], terminal::wine::Serve(line, session) + "\n")) break;
    close(toProgram[1]);
    close(fromProgram[0]);

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (display) {
        kill(display, SIGTERM);
        waitpid(display, nullptr, 0);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
