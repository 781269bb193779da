/*
 * Starts a program in a process of its own and exchanges newline-ended JSON lines with it over a
 * socket pair. Start checks the capabilities, resolves the program and its state folder, places
 * the socket, transcript and recording at fixed descriptor numbers in the child, spawns it and
 * waits for its first screen. Receive buffers what the program sends, skips lines that are not
 * JSON objects, and passes each line to Observe, which folds it into the session's feed. Act and
 * Picture send a line and wait for a reply. Close ends the input, drains the replies, reaps or
 * kills the process and marks the feed closed.
 */
#include "serve/program_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "fd_io.h"
#include "programs.h"
#include "resources/program_image.h"
#include "sim/emulator.h"
#include "sim/options.h"

// The server's environment, which config.Environment extends for the program.
extern char** environ;

namespace terminal::serve {

namespace {

using json = nlohmann::json;

// Where the program finds its socket and transcript: numbers no server
// descriptor is moved onto, in the program alone.
constexpr int kDriverFd = 200;
constexpr int kTranscriptFd = 201;
constexpr int kRecordFd = 202;
// How much debug output a watching page keeps.
constexpr size_t kDebugKept = 16384;
// How long the program has to answer: its first screen, an action's end.
constexpr int kStartMs = 10000;
// 120 s, which is also the figure in Act's timeout message.
constexpr int kActMs = 120000;

Failure NotCreated(std::string why) { return {WebDriverError::SessionNotCreated, std::move(why)}; }

// Why `options` are not the options of a run, if they are not.
std::optional<std::string> NotShaping(const std::vector<std::string>& options) {
    // Only the part before '=' is looked up; words without a leading '-' and options the table
    // does not know pass here and are left to ParseRunnerOptions.
    const OptionTable& table = RunnerOptionTable();
    for (const std::string& word : options) {
        if (!word.starts_with("-")) continue;
        const OptionSpec* spec = table.Find(word.substr(0, word.find('=')));
        if (spec && spec->shapes == Shaping::None)
            return word.substr(0, word.find('=')) + " does not shape a run (the session's program and state are "
                                                    "capabilities of their own)";
    }
    return std::nullopt;
}

}  // namespace

std::variant<std::unique_ptr<ProgramSession>, Failure> ProgramSession::Start(const SessionCapabilities& caps,
                                                                              const std::string& folder,
                                                                              const SpawnExtras& extras) {
    if (!caps.program) return NotCreated("name the program to run: terminal-sim:program");
    if (auto why = NotShaping(caps.options)) return Failure{WebDriverError::InvalidArgument, "terminal-sim:options: " + *why};
    auto parsed = ParseRunnerOptions(caps.options);
    if (auto* error = std::get_if<std::string>(&parsed))
        return Failure{WebDriverError::InvalidArgument, "terminal-sim:options: " + *error};
    SimConfig config = std::get<RunnerOptions>(parsed).config;

    const std::string& given = *caps.program;
    std::string path = given;
    // A name with a '/' is used as a path as it stands; a bare name must be one of the folder's
    // programs.
    if (given.find('/') == std::string::npos) {
        if (auto unknown = UnknownProgram(given, ProgramsIn(folder))) return NotCreated(*unknown);
        path = folder + "/" + given;
    }
    if (access(path.c_str(), X_OK) != 0) return NotCreated(given + ": " + std::strerror(errno));
    if (auto error = ce::res::CheckProgramImage(path)) return NotCreated(given + " is not built for the terminal: " + *error);

    // A fresh folder is owned by this optional until the session takes it; an early return drops
    // it with the optional.
    std::optional<TempFolder> fresh;
    if (caps.state) {
        config.stateDir = *caps.state;
    } else {
        auto made = TempFolder::Make("terminal-sim-session");
        if (auto* error = std::get_if<std::string>(&made)) return NotCreated("a state folder for the session: " + *error);
        fresh.emplace(std::move(std::get<TempFolder>(made)));
        config.stateDir = fresh->path();
    }
    int transcript = -1;
    // The page's transcript is preferred over the capability's. Its descriptor is duplicated
    // close-on-exec, so other spawns do not inherit it, and the caller's copy stays open.
    if (extras.transcriptFd >= 0) {
        transcript = fcntl(extras.transcriptFd, F_DUPFD_CLOEXEC, 0);
        if (transcript < 0) return NotCreated(std::string("the transcript: ") + std::strerror(errno));
        config.transcriptFd = kTranscriptFd;
    } else if (caps.transcript) {
        transcript = open(caps.transcript->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (transcript < 0) return Failure{WebDriverError::InvalidArgument, "terminal-sim:transcript " + *caps.transcript + ": " + std::strerror(errno)};
        config.transcriptFd = kTranscriptFd;
    }
    int sv[2];
    // Both ends are close-on-exec; dup2 in the child gives kDriverFd a descriptor without that
    // flag, so only that copy survives the exec.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
        if (transcript >= 0) close(transcript);
        return NotCreated(std::string("no socket for the program: ") + std::strerror(errno));
    }
    // The program learns the fixed descriptor numbers from the environment built from config.
    config.driverFd = kDriverFd;
    config.realTime = caps.realTime;
    config.personDrives = extras.personDrives;
    if (extras.recordFd >= 0) config.recordFd = kRecordFd;

    // Spawned, not forked: the server's other threads may hold locks a
    // forked child would wait on for ever.
    std::vector<std::string> env = config.Environment(environ);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Through the emulator a build for another CPU needs (sim/emulator.h),
    // which takes the program's path in place of its argv[0].
    std::string name = path.substr(path.rfind('/') + 1);
    // With no emulator, the program is run with argv {name}; with emulator words {E}, E is run
    // with argv {E, path}.
    std::vector<std::string> words = EmulatorCommand();
    std::string command = words.empty() ? path : words[0];
    if (!words.empty()) words.push_back(path);
    else words.push_back(name);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program's standard streams go to /dev/null; it talks only over its socket.
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, sv[1], kDriverFd);
    if (transcript >= 0) posix_spawn_file_actions_adddup2(&actions, transcript, kTranscriptFd);
    if (extras.recordFd >= 0) posix_spawn_file_actions_adddup2(&actions, extras.recordFd, kRecordFd);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A group of its own: the terminal's Ctrl-C reaches the server, which
    // closes each program as Cancel would, not the programs themselves.
    sigset_t none, defaults;
    // The child starts with no signals blocked and these four at their default action, whatever
    // the server blocks or handles. Process group 0 makes the child's pid its group ID, which
    // Close's kill(-pid_) relies on.
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGINT, SIGTERM, SIGPIPE, SIGHUP}) sigaddset(&defaults, s);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    pid_t pid = -1;
    // posix_spawnp returns an error number rather than setting errno.
    int spawned = posix_spawnp(&pid, command.c_str(), &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The server drops the child's end, so a read returns 0 once the program exits.
    close(sv[1]);
    if (transcript >= 0) close(transcript);
    if (spawned != 0) {
        close(sv[0]);
        return NotCreated("cannot start " + given + ": " + std::strerror(spawned));
    }
    // From here on, a failure goes through Close, which reaps the process.
    std::unique_ptr<ProgramSession> session(new ProgramSession(caps, pid, sv[0], std::move(fresh)));
    // Its first screen; what it says before (a wait, a line for the person) is taken in on the way.
    auto first = session->Receive(kStartMs);
    while (first && !first->contains("screen") && !session->ended_) first = session->Receive(kStartMs);
    if (!first || !first->contains("screen")) {
        session->Close();
        return NotCreated(given + " ended before its dialog opened");
    }
    session->screen_ = (*first)["screen"];
    return session;
}

ProgramSession::~ProgramSession() { Close(); }

bool ProgramSession::Send(const std::string& line) { return !ended_ && WriteAll(fd_, line + "\n"); }

std::optional<json> ProgramSession::Receive(int timeoutMs) {
    // One deadline covers the whole call, however many reads it takes.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        size_t newline = pending_.find('\n');
        if (newline != std::string::npos) {
            json line = json::parse(pending_.substr(0, newline), nullptr, false);
            pending_.erase(0, newline + 1);
            // Lines that are not JSON objects are dropped and the wait goes on.
            if (line.is_discarded() || !line.is_object()) continue;
            if (line.contains("ended")) Ended();
            Observe(line);
            return line;
        }
        // A line already buffered is still returned after Close has set fd_ to -1.
        if (fd_ < 0) return std::nullopt;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd p{fd_, POLLIN, 0};
        // The remaining time is clamped at 0, so a passed deadline polls once without waiting.
        int ready = poll(&p, 1, static_cast<int>(std::max<int64_t>(left, 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char buffer[65536];
        ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Gone, whatever it said last: a crash is an end too.
            Ended();
            return std::nullopt;
        }
        pending_.append(buffer, static_cast<size_t>(n));
    }
}

bool ProgramSession::Alive() {
    // Receive(0) takes in one waiting line, or notices the end of file.
    if (!ended_ && fd_ >= 0) {
        pollfd p{fd_, POLLIN, 0};
        // Nothing is due from a program waiting for its next action: what
        // there is, is its end.
        if (poll(&p, 1, 0) > 0) Receive(0);
    }
    return !ended_;
}

void ProgramSession::Ended() {
    ended_ = true;
    // screen_ is null once ended, as screen() promises.
    screen_ = nullptr;
}

std::optional<std::string> ProgramSession::Act(const std::string& line) {
    if (!Send(line)) return "the program has ended";
    // Lines other than a screen are still folded into the feed while waiting, and an ended program
    // is not reported as a failure.
    while (auto reply = Receive(kActMs)) {
        if (reply->contains("screen")) {
            screen_ = (*reply)["screen"];
            // A page watches: it is shown the picture of each new screen.
            if (feed_->watchers() > 0) Picture();
            return std::nullopt;
        }
        if (ended_) return std::nullopt;
    }
    return ended_ ? std::nullopt : std::optional<std::string>("the program did not answer in " + std::to_string(kActMs / 1000) + " s");
}

std::variant<std::string, Failure> ProgramSession::Picture(const std::optional<std::array<int, 4>>& part) {
    std::string line = "picture";
    // With a part, the line is "picture x y width height".
    if (part)
        for (int v : *part) line += " " + std::to_string(v);
    if (!Send(line)) return Failure{WebDriverError::UnknownError, "the program has ended"};
    while (auto reply = Receive(kStartMs)) {
        // Lines without a png are skipped while waiting for the reply.
        if (!reply->contains("png")) continue;
        std::string error = reply->value("error", "");
        if (!error.empty()) return Failure{WebDriverError::UnknownError, "no picture: " + error};
        return (*reply)["png"].get<std::string>();
    }
    return Failure{WebDriverError::UnknownError, "the program did not answer"};
}

void ProgramSession::Close() {
    if (fd_ >= 0) {
        // The input's end: the windows close as Cancel would, and the
        // program makes its exit-time request.
        shutdown(fd_, SHUT_WR);
        while (!ended_ && Receive(kStartMs)) {
        }
        close(fd_);
        fd_ = -1;
    }
    if (pid_ > 0) {
        int status = 0;
        // Up to 100 checks 50 ms apart, about 5 s, then the whole process group is killed and
        // reaped.
        for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        // fd_ and pid_ set to -1 make a second Close do no more than mark the feed again.
        pid_ = -1;
    }
    ended_ = true;
    screen_ = nullptr;
    state_.reset();
    feed_->Update([](json& state) { state["phase"] = "closed"; });
    feed_->Stop();
}

void ProgramSession::EndInput() {
    // Only the write side: the socket is read until the end, and Close later closes it and reaps
    // the process.
    if (fd_ >= 0) shutdown(fd_, SHUT_WR);
}

void ProgramSession::Observe(const json& line) {
    feed_->Update([&line](json& state) {
        // A new screen means the program is running again, so any busy state is cleared.
        if (line.contains("screen")) {
            state["screen"] = line["screen"];
            state["phase"] = "running";
            state["busy"] = nullptr;
        }
        if (line.contains("hardware")) state["hardware"] = line["hardware"];
        if (line.contains("debug") && line["debug"].is_string()) {
            std::string debug = state.value("debug", "") + line["debug"].get<std::string>();
            if (debug.size() > kDebugKept) debug.erase(0, debug.size() - kDebugKept);
            state["debug"] = debug;
        }
        if (line.contains("busy")) {
            state["phase"] = "busy";
            state["busy"] = line["busy"];
        }
        if (line.contains("suspended")) state["phase"] = "suspended";
        if (line.contains("status")) state["status"] = line["status"];
        // A picture reply with an error leaves the last good png in place.
        if (line.contains("png") && line.value("error", "").empty()) state["png"] = line["png"];
        if (line.contains("ended")) state["phase"] = "ended";
    });
}

}  // namespace terminal::serve
