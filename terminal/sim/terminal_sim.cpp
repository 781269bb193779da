// terminal-sim: checks the run's options, the program and the script, and
// starts the program with the terminal set up. The program itself stores
// what the run asks (--device-id) once it has found the state sound, so
// nothing changes when the run cannot go ahead.
#include <fcntl.h>
#include <limits.h>
#include <locale.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "console/curses_session.h"
#include "fd_io.h"
#include "sim/emulator.h"
#include "sim/home_screen.h"
#include "sim/option_docs.h"
#include "sim/options.h"
#include "programs.h"
#include "resources/program_image.h"
#include "sim/program_resources.h"
#include "sim/recording.h"
#include "sim/script_header.h"
#include "sim/status.h"
#include "sim/test_suite.h"
#include "temp_folder.h"
#include "terminal.h"
#include "text/excerpt.h"
#include "text/join.h"
#include "user_folders.h"
#include "script_check.h"
#include "state/state_dir.h"

int StartRun(terminal::RunnerOptions options, const terminal::ScriptRunPlace* place);

namespace {

using ce::text::Excerpt;

int Fail(const std::string& message) {
    std::fprintf(stderr, "terminal-sim: %s\n", message.c_str());
    return 2;
}

// What a command printed reached standard output, or one line says it did
// not: `what` is what was lost, `done` what happened all the same.
int Printed(int status, const char* what, const char* done = "") {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    return Fail(std::string("cannot write ") + what + " to standard output: " + std::strerror(errno) + done);
}

// How terminal-sim was started, for finding itself without /proc.
const char* g_argv0 = "";

// The folder terminal-sim is in: /proc's link to it, else (no /proc, as in a
// bare chroot) the path it was started by.
std::string RunnerFolder() {
    static const std::string folder = [] {
        char path[PATH_MAX];
        ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        std::string p = n > 0 ? std::string(path, n) : std::string(g_argv0);
        size_t slash = p.rfind('/');
        return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : p.substr(0, slash);
    }();
    return folder;
}

// The script goes to the program in an anonymous file it inherits.
int ScriptFd(const std::string& text) {
    int fd = memfd_create("terminal-sim-script", 0);
    if (fd < 0) return -1;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        done += n;
    }
    lseek(fd, 0, SEEK_SET);
    return fd;
}

// Where the programs are: beside terminal-sim in a build, or in
// ../libexec/terminal-sim when installed; found relative to terminal-sim
// itself, so a moved installation still finds them.
std::string ProgramFolder() {
    std::string folder = RunnerFolder();
    std::string installed = folder + "/../libexec/terminal-sim";
    for (const auto& p : terminal::TerminalPrograms())
        if (access((folder + "/" + p.name).c_str(), X_OK) == 0) return folder;
    return access(installed.c_str(), X_OK) == 0 ? installed : folder;
}

// The programs a run can start: those of the build beside terminal-sim.
const std::vector<terminal::ProgramSpec>& Programs() {
    static const std::vector<terminal::ProgramSpec> present = terminal::ProgramsIn(ProgramFolder());
    return present;
}

bool IsBareName(const std::string& program) { return program.find('/') == std::string::npos; }

// A bare name is one of the terminal's programs.
std::string ProgramPath(const std::string& program) {
    return IsBareName(program) ? ProgramFolder() + "/" + program : program;
}

// Why the program cannot start, if it cannot: it must be a file we may run.
std::optional<std::string> CheckProgram(const std::string& given, const std::string& path) {
    struct stat st;
    std::string named = "no program " + Excerpt(given) + " (" + Excerpt(path) + ": ";
    if (stat(path.c_str(), &st) != 0) {
        std::string known = IsBareName(given) ? "; the terminal's programs are " + terminal::ProgramNames(Programs(), ", ") : "";
        return named + std::strerror(errno) + ")" + known;
    }
    if (S_ISDIR(st.st_mode)) return named + "a folder, not a program)";
    if (!S_ISREG(st.st_mode)) return named + "not a regular file)";
    if (access(path.c_str(), X_OK) != 0) return named + "not executable: " + std::strerror(errno) + ")";
    // Only a program built for the terminal takes the run's script and
    // connects to its drivers; another would run nothing and say nothing.
    if (auto error = ce::res::CheckProgramImage(path)) return named + "not built for the terminal: " + *error + ")";
    return std::nullopt;
}

std::optional<std::string> ReadScriptOption(const std::string& script, std::string& text) {
    bool stdinScript = script == "-";
    std::string shown = stdinScript ? "(standard input)" : Excerpt(script);
    int fd = stdinScript ? 0 : open(script.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "cannot read the script " + shown + ": " + std::strerror(errno);
    auto error = terminal::ReadScript(fd, text);
    if (!stdinScript) close(fd);
    if (error) return "script " + shown + " " + *error;
    if (auto bad = terminal::CheckTerminalScript(text)) return "script " + shown + " line " + std::to_string(bad->line) + ": " + bad->message;
    return std::nullopt;
}

// Stores what the run asks once the whole state is found sound.
std::optional<std::string> PrepareState(const terminal::SimConfig& config) {
    terminal::StateDir state(config.StatePath());
    auto loaded = terminal::LoadDevices(terminal::TerminalDevices(), config, state);
    if (auto* error = std::get_if<std::string>(&loaded)) return *error;
    return std::nullopt;
}

// --status: the state as it is, once what the run stores (--device-id) is stored.
int ShowStatus(const terminal::SimConfig& config) {
    if (config.deviceId)
        if (auto error = PrepareState(config)) return Fail(*error);
    terminal::StatusReport report = terminal::ReadStatus(config);
    std::fputs(report.Text().c_str(), stdout);
    return Printed(report.damaged ? 1 : 0, "the state");
}

// Why the run can't go the way its options ask, if it can't: a person at a
// terminal gets the screen, anyone else needs a script.
std::optional<std::string> CheckRunMode(const terminal::RunnerOptions& options) {
    bool interactive = !options.script;
    if (interactive && options.transcript && *options.transcript == "-")
        return std::string("--transcript - needs --script: the screen takes standard output; give a file");
    if (interactive && (!isatty(0) || !isatty(1)))
        return "no terminal here to show the screen on (standard input and output must be one); script the run: "
               "terminal-sim --script FILE " +
               (!options.program.empty() ? Excerpt(options.program) : Programs().empty() ? "PROGRAM" : Programs().front().name) +
               " (terminal-sim --help tells how)";
    if (!interactive && options.program.empty())
        return "which program? terminal-sim --script FILE " + terminal::ProgramNames(Programs(), "|") +
               ", or a line \"program NAME\" in the script (terminal-sim --help tells more)";
    return std::nullopt;
}

// Why the script and the transcript can't both be what they name: the same
// file (through links too), which the transcript would write over.
std::optional<std::string> ScriptIsTranscript(const terminal::RunnerOptions& options) {
    if (!options.script || !options.transcript || *options.transcript == "-") return std::nullopt;
    struct stat script, transcript;
    bool stdinScript = *options.script == "-";
    if ((stdinScript ? fstat(0, &script) : stat(options.script->c_str(), &script)) != 0) return std::nullopt;
    if (stat(options.transcript->c_str(), &transcript) != 0) return std::nullopt;
    if (script.st_dev != transcript.st_dev || script.st_ino != transcript.st_ino || !S_ISREG(script.st_mode))
        return std::nullopt;
    return "--transcript " + Excerpt(*options.transcript) + " is the script itself" +
           (stdinScript ? " (standard input)" : "") + ": it would be written over; give another file";
}

// Where the run's account goes: the transcript where asked; otherwise, for a
// script, a readable account on standard output.
std::optional<std::string> RouteAccount(const terminal::RunnerOptions& options, terminal::SimConfig& config) {
    if (!options.transcript) {
        if (options.script) config.narrationFd = 1;
    } else if (*options.transcript == "-") {
        config.transcriptFd = 1;
    } else {
        // Emptied once the run goes ahead: a run refused leaves it as it was.
        int fd = open(options.transcript->c_str(), O_WRONLY | O_CREAT, 0644);
        if (fd < 0) return "cannot write the transcript " + Excerpt(*options.transcript) + ": " + std::strerror(errno);
        config.transcriptFd = fd;
        config.emptyTranscript = true;
    }
    return std::nullopt;
}

// Whether two ways of naming a program name the same file.
bool SameProgram(const std::string& a, const std::string& b) {
    std::string pa = ProgramPath(a), pb = ProgramPath(b);
    struct stat sa, sb;
    if (stat(pa.c_str(), &sa) == 0 && stat(pb.c_str(), &sb) == 0) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return pa == pb;
}

// What the script's header says the run is, taken into `options` after the
// command line's: its options, its program, and the folder whose copy the
// run starts from (`copyFrom`, unless --state names one); why not otherwise.
std::optional<std::string> ApplyScriptHeader(terminal::RunnerOptions& options, const std::string& text,
                                             std::optional<std::string>& copyFrom) {
    const std::string& script = *options.script;
    std::string named = "script " + (script == "-" ? std::string("(standard input)") : Excerpt(script));
    auto read = terminal::ReadScriptHeader(text);
    if (auto* error = std::get_if<ce::ScriptError>(&read))
        return named + " line " + std::to_string(error->line) + ": " + error->message;
    const auto& header = std::get<terminal::ScriptHeader>(read);
    if (!header.options.empty()) {
        auto again = terminal::ParseRunnerOptions(options.commandLine, terminal::RunnerOptionTable(), header.options);
        if (auto* error = std::get_if<std::string>(&again))
            return named + (error->starts_with("line ") ? " " : ": ") + *error;
        options = std::get<terminal::RunnerOptions>(again);
    }
    if (const auto& program = header.program) {
        std::string given = IsBareName(program->word) ? program->word : terminal::BesideScript(script, program->word);
        if (options.program.empty()) {
            options.program = given;
        } else if (!SameProgram(options.program, given)) {
            return named + " line " + std::to_string(program->line) + ": the script runs " + Excerpt(program->word) +
                   ", the command line " + Excerpt(options.program) + ": give one of them, or the same";
        }
    }
    if (header.state && options.config.stateDir.empty()) {
        copyFrom = terminal::BesideScript(script, header.state->word);
        struct stat st;
        std::string why = stat(copyFrom->c_str(), &st) != 0 ? std::strerror(errno) : S_ISDIR(st.st_mode) ? "" : "not a folder";
        if (!why.empty())
            return named + " line " + std::to_string(header.state->line) + ": state " + Excerpt(header.state->word) + ": " +
                   why + " (" + Excerpt(*copyFrom) + ")";
    }
    return std::nullopt;
}

// The signal this process passes on to the run it waits for.
volatile pid_t g_waitedFor = 0;

// A signal sent to this process alone goes on to the program; one from the
// terminal (Ctrl-C) has reached the program already, as its process group's.
void PassOn(int signal, siginfo_t* info, void*) {
    if (g_waitedFor > 0 && info->si_code != SI_KERNEL) kill(g_waitedFor, signal);
}

// Runs `start` (which execs the program) in a process of its own, waits for
// it, then removes `copy`, the state the run had: the program's status, or
// the signal that ended it, as this process's own.
int RunThenRemove(terminal::TempFolder& copy, const std::function<int()>& start) {
    std::fflush(stdout);
    std::fflush(stderr);
    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    pid_t child = fork();
    if (child < 0) return Fail(std::string("cannot start the program: ") + std::strerror(errno));
    if (child == 0) _exit(start());
    g_waitedFor = child;
    struct sigaction passOn {};
    passOn.sa_sigaction = PassOn;
    passOn.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&passOn.sa_mask);
    for (int s : signals) sigaction(s, &passOn, nullptr);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    copy.Remove();
    if (!WIFSIGNALED(status)) return WEXITSTATUS(status);
    signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
    return 128 + WTERMSIG(status);
}

// Beside the program's own image, what starting it takes: its stack, the
// kernel's pages and the first of its heap.
constexpr uint64_t kStartingRoom = 512u << 10;

// The program takes this process over, with the run's configuration in its environment.
int StartProgram(const terminal::SimConfig& config, const std::string& given, const std::string& path) {
    // Past execv there is no way back: a program the address-space limit
    // can't hold would die of a signal before its first line of code.
    struct rlimit limit;
    auto needs = ce::res::ImageAddressSpace(path);
    if (needs && getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        *needs + kStartingRoom > limit.rlim_cur)
        return Fail("not enough memory to start " + Excerpt(given) + ": it needs " + std::to_string((*needs + kStartingRoom) >> 10) +
                    " KiB of address space to start, and the limit is " + std::to_string(limit.rlim_cur >> 10) + " KiB");
    config.Export();
    std::string name = given.substr(given.rfind('/') + 1);
    char* programArgv[] = {name.data(), nullptr};
    std::string why = terminal::ExecProgram(path, programArgv);
    return Fail("cannot start " + Excerpt(path) + ": " + Excerpt(why));
}

// The folder the pictures go to, made if need be, as an absolute path in
// `absolute` (the program runs in another folder); why not, when it can't be.
std::optional<std::string> ScreenshotFolder(const std::string& folder, std::string& absolute) {
    if (auto error = terminal::EnsureFolder(folder)) return error;
    char* resolved = realpath(folder.c_str(), nullptr);
    absolute = resolved ? resolved : folder;
    std::free(resolved);
    return std::nullopt;
}

// --wine: wine-bridge serves the terminal and runs PROGRAM.exe under Wine.
int StartUnderWine(terminal::SimConfig config, const std::string& name, bool scripted,
                   const std::optional<std::string>& screenshots) {
    std::string folder = ProgramFolder();
    std::string exe = folder + "/" + name + ".exe";
    if (access(exe.c_str(), R_OK) != 0)
        return Fail("no " + name + ".exe beside terminal-sim: build the Win32 programs (cmake --preset win32, "
                    "or scripts/run.sh --wine)");
    const char* wine = "/usr/lib/wine/wine64";
    if (access(wine, X_OK) != 0) return Fail(std::string("no Wine at ") + wine + " (apt-get install wine64)");
    const char* locale = config.codePage == 936 ? "zh_CN.UTF-8" : config.codePage == 1252 ? "en_US.UTF-8" : nullptr;
    if (!locale) return Fail("under Wine the code page comes from a locale: 936 or 1252");
    if (locale_t l = newlocale(LC_ALL_MASK, locale, nullptr)) {
        freelocale(l);
    } else {
        return Fail(std::string("code page ") + std::to_string(config.codePage) + " under Wine needs the locale " +
                    locale + ", which this machine lacks (locale-gen " + locale + ")");
    }
    setenv("LANG", locale, 1);
    setenv("LC_ALL", locale, 1);
    setenv("TERMINAL_SIM_WINE", wine, 1);
    setenv("TERMINAL_SIM_WINE_EXE", exe.c_str(), 1);
    if (!std::getenv("WINEDEBUG")) setenv("WINEDEBUG", "-all", 1);
    if (!std::getenv("WINEPREFIX")) {
        auto cache = terminal::XdgFolder("XDG_CACHE_HOME", ".cache");
        if (!cache) return Fail("no home folder for the Wine prefix (HOME is not set and the password database names none): set WINEPREFIX");
        setenv("WINEPREFIX", (*cache + "/terminal-sim/wine").c_str(), 1);
    }
    // wine-bridge has Wine make the prefix on the first run, in a folder that must exist.
    if (auto error = terminal::EnsureFolder(std::getenv("WINEPREFIX"))) return Fail("the Wine prefix: " + *error);
    if (scripted) setenv("TERMINAL_SIM_WINE_SCRIPTED", "1", 1);
    if (screenshots) {
        std::string folder;
        if (auto error = ScreenshotFolder(*screenshots, folder)) return Fail("--screenshot: " + *error);
        setenv("TERMINAL_SIM_WINE_SCREENSHOTS", folder.c_str(), 1);
    }
    return StartProgram(config, name, folder + "/wine-bridge");
}

// The compiled resources in a program's file, or why there are none.
std::variant<std::vector<ce::res::ResourceEntry>, std::string> ResourcesOf(const std::string& path) {
    auto read = ce::res::ReadProgramResources(path);
    if (auto* error = std::get_if<std::string>(&read)) return Excerpt(path) + " is no program for the terminal: " + *error;
    const auto& bytes = std::get<std::vector<uint8_t>>(read);
    auto entries = ce::res::ParseResFile(bytes.data(), bytes.size());
    if (!entries) return Excerpt(path) + " is no program for the terminal: its resources are damaged";
    return *entries;
}

// --version: the runner's, then each program's as its resources store it.
int ShowVersion() {
    std::printf("terminal-sim %s\n", TERMINAL_SIM_VERSION);
    for (const auto& program : Programs()) {
        auto entries = ResourcesOf(ProgramFolder() + "/" + program.name);
        if (auto* error = std::get_if<std::string>(&entries))
            std::printf("%s (%s)\n", program.name.c_str(), error->c_str());
        else
            std::printf("%s\n", terminal::VersionLine(program.name, std::get<0>(entries)).c_str());
    }
    return Printed(0, "the versions");
}

// --controls: what a run accepts, a program's name or a path, read from the
// program's file without running it.
int ShowControls(const std::string& given, UINT codePage) {
    if (IsBareName(given))
        if (auto unknown = terminal::UnknownProgram(given, Programs())) return Fail("--controls: " + *unknown);
    auto entries = ResourcesOf(ProgramPath(given));
    if (auto* error = std::get_if<std::string>(&entries)) return Fail("--controls: " + *error);
    auto list = terminal::ControlList(std::get<0>(entries), codePage);
    if (!list) return Fail("--controls: " + Excerpt(given) + " has no dialog template in its resources");
    std::fputs(list->c_str(), stdout);
    return Printed(0, "the controls");
}

// --reset: the state folder as a new terminal's, our files removed under its lock.
int Reset(const terminal::SimConfig& config) {
    terminal::StateDir state(config.StatePath());
    std::vector<std::string> files;
    for (const auto& spec : terminal::TerminalDevices()) files.push_back(spec.file);
    auto removed = state.Remove(files);
    if (auto* error = std::get_if<std::string>(&removed)) return Fail(*error);
    const auto& names = std::get<std::vector<std::string>>(removed);
    if (names.empty())
        std::printf("terminal-sim: %s holds no state: the terminal is as it left the factory\n", Excerpt(state.path()).c_str());
    else
        std::printf("terminal-sim: removed %s from %s: the terminal is back to its factory state\n",
                    ce::text::Join(names, ", ").c_str(),
                    Excerpt(state.path()).c_str());
    return Printed(0, "the reset's report", "; the terminal was reset all the same");
}

// One script of a suite, as --script runs it with the suite's options.
int RunSuiteScript(const terminal::RunnerOptions& suite, const terminal::SuiteScript& script,
                   const terminal::ScriptRunPlace& place) {
    std::vector<std::string> args = suite.suite.runArgs;
    args.insert(args.end(), {"--script", script.path});
    auto parsed = terminal::ParseRunnerOptions(args);
    if (auto* error = std::get_if<std::string>(&parsed)) return Fail(*error);
    return StartRun(std::get<terminal::RunnerOptions>(parsed), &place);
}

// --serve: the server is an executable of its own beside the programs, so
// that a run loads none of it; it reads the same command line.
int Serve(int argc, char** argv) {
    std::string server = ProgramFolder() + "/terminal-sim-serve";
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    std::string name = "terminal-sim-serve";
    args[0] = name.data();
    std::string why = terminal::ExecProgram(server, args.data());
    return Fail("cannot start " + Excerpt(server) + ": " + why);
}

}  // namespace

int Run(int argc, char** argv) {
    g_argv0 = argc > 0 ? argv[0] : "";
    auto parsed = terminal::ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* error = std::get_if<std::string>(&parsed)) return Fail(*error);
    auto options = std::get<terminal::RunnerOptions>(parsed);
    using terminal::Mode;
    // A run finds its state once it has read its script's header.
    if (options.mode == Mode::Status || options.mode == Mode::Reset)
        if (auto error = options.config.ResolveStateDir()) return Fail(*error);
    switch (options.mode) {
        case Mode::Help:
            std::fputs(terminal::RunnerHelp(terminal::TerminalDevices(), Programs()).c_str(), stdout);
            return Printed(0, "the help");
        case Mode::Version: return ShowVersion();
        case Mode::Controls: return ShowControls(*options.controls, options.config.codePage);
        case Mode::Reset: return Reset(options.config);
        case Mode::Status: return ShowStatus(options.config);
        case Mode::Serve: return Serve(argc, argv);
        case Mode::Test: return terminal::RunSuite(options.suite, [&](const auto& script, const auto& place) {
            return RunSuiteScript(options, script, place);
        });
        case Mode::Run:
        case Mode::Wine: break;
    }
    return StartRun(options, nullptr);
}

// A run as its options and its script's header ask: in this process, or,
// within a suite, at `place`, with the account and the transcript both.
int StartRun(terminal::RunnerOptions options, const terminal::ScriptRunPlace* place) {
    using terminal::Mode;
    bool wine = options.mode == Mode::Wine;
    // A mistyped name is the mistake to tell, whatever else the run lacks.
    if (!options.program.empty() && IsBareName(options.program))
        if (auto unknown = terminal::UnknownProgram(options.program, Programs())) return Fail(*unknown);
    if (auto error = ScriptIsTranscript(options)) return Fail(*error);
    std::string script;
    std::optional<std::string> copyFrom;
    if (options.script) {
        if (auto error = ReadScriptOption(*options.script, script)) return Fail(*error);
        if (auto error = ApplyScriptHeader(options, script, copyFrom)) return Fail(*error);
        if (!options.program.empty() && IsBareName(options.program))
            if (auto unknown = terminal::UnknownProgram(options.program, Programs())) return Fail(*unknown);
    }
    // A suite's run keeps its transcript in the suite's folder (set after
    // the header, whose options read the command line again).
    if (place) options.transcript = place->transcript;
    if (!wine)
        if (auto error = CheckRunMode(options)) return Fail(*error);
    if (wine && options.program.empty())
        return Fail("--wine runs a program: name it, or give the script a line \"program NAME\"");
    if (wine && !IsBareName(options.program))
        return Fail("--wine runs one of the terminal's programs by name: " + terminal::ProgramNames(Programs(), "|"));

    std::string program;
    if (!options.program.empty() && !wine) {
        program = ProgramPath(options.program);
        if (auto error = CheckProgram(options.program, program)) return Fail(*error);
    }

    // The state: a suite's folder for the script, or a copy of the header's
    // state made for this run alone, or the folder given or the default.
    std::optional<terminal::TempFolder> copy;
    if (place) {
        options.config.stateDir = place->stateDir;
    } else if (copyFrom) {
        auto made = terminal::TempFolder::Make("terminal-sim-state");
        if (auto* error = std::get_if<std::string>(&made)) return Fail("the script's state: " + *error);
        copy.emplace(std::move(std::get<terminal::TempFolder>(made)));
        options.config.stateDir = copy->path();
    } else if (auto error = options.config.ResolveStateDir()) {
        return Fail(*error);
    }
    if (copyFrom) {
        std::vector<std::string> files;
        for (const auto& spec : terminal::TerminalDevices()) files.push_back(spec.file);
        if (auto error = terminal::StateDir(*copyFrom).CopyTo(files, options.config.stateDir))
            return Fail("script " + Excerpt(*options.script) + ": its state: " + *error);
    }

    terminal::SimConfig config = options.config;
    if (auto error = RouteAccount(options, config)) return Fail(*error);
    if (place) config.narrationFd = 1;
    if (options.script) {
        config.scriptFd = ScriptFd(script);
        config.scriptName = *options.script == "-" ? "(standard input)" : Excerpt(*options.script);
        if (config.scriptFd < 0) return Fail(std::string("cannot pass the script on: ") + std::strerror(errno));
    }
    std::optional<terminal::Recording> recording;
    if (options.record) {
        auto opened = terminal::OpenRecording(*options.record);
        if (auto* error = std::get_if<std::string>(&opened)) return Fail(*error);
        recording = std::get<terminal::Recording>(opened);
        struct stat written, transcript;
        if (config.transcriptFd >= 0 && fstat(recording->fd, &written) == 0 && fstat(config.transcriptFd, &transcript) == 0 &&
            written.st_dev == transcript.st_dev && written.st_ino == transcript.st_ino)
            return Fail("--record " + Excerpt(*options.record) + " is the transcript too: give each a file of its own");
    }
    std::function<int()> start;
    if (wine) {
        start = [&] { return StartUnderWine(config, options.program, options.script.has_value(), options.screenshots); };
    } else if (!program.empty()) {
        if (options.screenshots)
            if (auto error = ScreenshotFolder(*options.screenshots, config.screenshotDir)) return Fail("--screenshot: " + *error);
        if (recording) {
            if (auto error = terminal::WriteRecordingHeader(*recording, config, options.suite.runArgs, options.program))
                return Fail(*error);
            config.recordFd = recording->fd;
        }
        start = [&] { return StartProgram(config, options.program, program); };
    }
    if (start) return copy ? RunThenRemove(*copy, start) : start();

    // Once the screen is up, what the run stores is stored and the
    // transcript emptied; the home screen's programs start with the state
    // as it is then, and add to the transcript.
    auto goAhead = [&config]() -> std::optional<std::string> {
        if (config.deviceId)
            if (auto error = PrepareState(config)) return error;
        if (config.emptyTranscript && !terminal::EmptyFile(config.transcriptFd))
            return std::string("cannot empty the transcript: ") + std::strerror(errno);
        config.deviceId.reset();
        config.emptyTranscript = false;
        return std::nullopt;
    };
    // A recording takes the first program started, and only that one.
    auto beforeStart = [&](const std::string& name, terminal::SimConfig& run) -> std::string {
        if (!recording) return "";
        if (run.recordFd >= 0) {
            close(run.recordFd);
            run.recordFd = -1;
            recording->fd = -1;
        }
        // The file's name: the status line is one line.
        std::string file = Excerpt(recording->path.substr(recording->path.rfind('/') + 1));
        if (recording->fd < 0) return name + " is not recorded: " + file + " has the first program started only.";
        if (auto error = terminal::WriteRecordingHeader(*recording, run, options.suite.runArgs, name)) {
            close(recording->fd);
            recording->fd = -1;
            return name + " is not recorded: " + *error;
        }
        run.recordFd = recording->fd;
        return "Its session is recorded in " + file + ".";
    };
    return terminal::RunHomeScreen(config, ProgramFolder(), goAhead, beforeStart);
}

int main(int argc, char** argv) {
    // A reader that goes away is an error to report, not the end of the run.
    signal(SIGPIPE, SIG_IGN);
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        // The home screen may have the terminal: it is given back first.
        ce::console::CursesSession::End();
        std::fputs("terminal-sim: not enough memory to go on\n", stderr);
        return 2;
    }
}
