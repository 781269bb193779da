/*
 * Gives each test a private tmux server: the constructor names a socket after the process id and a
 * per-process counter and starts one detached session "t" that runs the command under sh, and the
 * destructor kills that server. Every call goes through Tmux, which runs the tmux client on that
 * socket with no config file and returns what it printed. Keys, Type, Paste and Click feed the
 * pane; Screen and Format read it back. WaitFor and WaitUntilGone poll Screen through Poll, while
 * Children reads /proc directly.
 */
#include "screen/tmux_session.h"

#include <unistd.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <thread>

#include "console/text_cells.h"
#include "support/run.h"
#include "text/utf.h"

namespace test {

namespace {

// Checks done every 50 ms until it holds or ten seconds pass, then checks once more at the
// deadline, so a condition met during the last sleep still counts.
bool Poll(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

}  // namespace

TmuxSession::TmuxSession(const std::string& command, int columns, int rows) {
    static int counter = 0;
    // The pid keeps concurrent test processes apart and the counter keeps sessions in one process
    // apart: the second session in pid 4000 gets "terminal-sim-test-4000-2".
    socket_ = "terminal-sim-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    Tmux({"new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows), "-s", "t",
          "env LANG=C.UTF-8 LC_ALL=C.UTF-8 sh -c '" + command + "'"});
}

TmuxSession::~TmuxSession() { Tmux({"kill-server"}); }

std::vector<std::string> TmuxSession::Tmux(std::vector<std::string> args) const {
    // -f /dev/null keeps any user tmux configuration from changing keys or formats; the exit
    // status is dropped, so a failed command yields only what it printed.
    std::vector<std::string> argv = {"tmux", "-L", socket_, "-f", "/dev/null"};
    argv.insert(argv.end(), args.begin(), args.end());
    RunResult r = RunCommand(argv, "", {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
    return {r.out};
}

void TmuxSession::Keys(const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        Tmux({"send-keys", "-t", "t", key});
        // One key at a time, as a person types: each is its own input.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
}

// -l sends the text as characters rather than key names, and "--" keeps text that starts with '-'
// from being read as a flag.
void TmuxSession::Type(const std::string& text) { Tmux({"send-keys", "-t", "t", "-l", "--", text}); }

void TmuxSession::Paste(const std::string& text) {
    Tmux({"set-buffer", "--", text});
    Tmux({"paste-buffer", "-p", "-t", "t"});
}

bool TmuxSession::Click(const std::string& text) {
    std::istringstream lines(Screen());
    std::string line;
    for (int row = 1; std::getline(lines, line); ++row) {
        size_t at = line.find(text);
        if (at == std::string::npos) continue;
        // Mouse columns count display cells from 1, not bytes, so the column comes from the width
        // of the text before the match: a match after "ab" lands in column 3.
        int column = 1 + ce::console::TextWidth(ce::text::Utf8ToUtf32(line.substr(0, at)));
        std::string place = std::to_string(column) + ";" + std::to_string(row);
        Tmux({"send-keys", "-t", "t", "-l", "\033[<0;" + place + "M\033[<0;" + place + "m"});
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        return true;
    }
    return false;
}

void TmuxSession::Resize(int columns, int rows) {
    Tmux({"resize-window", "-t", "t", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxSession::Screen() const { return Tmux({"capture-pane", "-p", "-t", "t"})[0]; }

std::string TmuxSession::Format(const std::string& format) const {
    std::string out = Tmux({"display-message", "-p", "-t", "t", format})[0];
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

int TmuxSession::PanePid() const { return std::atoi(Format("#{pane_pid}").c_str()); }

std::vector<int> TmuxSession::Children(int pid) const {
    std::vector<int> children;
    std::istringstream in(ReadFile("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children"));
    for (int child; in >> child;) children.push_back(child);
    return children;
}

bool TmuxSession::WaitFor(const std::string& text, int times) const {
    return Poll([&] {
        std::string screen = Screen();
        int seen = 0;
        // Each search resumes at the end of the last match, so matches do not overlap: "aa" counts
        // once in "aaa".
        for (size_t at = screen.find(text); at != std::string::npos; at = screen.find(text, at + text.size())) ++seen;
        return seen >= times;
    });
}

bool TmuxSession::WaitUntilGone(const std::string& text) const {
    return Poll([&] { return Screen().find(text) == std::string::npos; });
}

}  // namespace test
