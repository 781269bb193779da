// One WebDriver session's program: a process of its own, started on a
// state folder (the session's own, or a fresh one removed at the end) with
// the session's options and transcript, driven over a socket one line each
// way (boot/driven_front_end.h). The server keeps the screen it last sent.
#pragma once
#include <sys/types.h>

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "serve/capabilities.h"
#include "serve/event_feed.h"
#include "serve/webdriver_error.h"
#include "temp_folder.h"

namespace terminal::serve {

// What a program started for the browser page has beyond a WebDriver
// session's: the page's transcript and recording, already open, and a
// person at the page, who wakes the suspended terminal.
struct SpawnExtras {
    int transcriptFd = -1;  // used in place of the capabilities' transcript; not closed
    int recordFd = -1;      // the recording, its header written; not closed
    bool personDrives = false;
};

class ProgramSession {
public:
    // Starts the program the capabilities name from `programFolder` and
    // waits for its first screen; `session not created` or `invalid
    // argument` and why, otherwise. Nothing is left behind on failure.
    static std::variant<std::unique_ptr<ProgramSession>, Failure> Start(const SessionCapabilities& capabilities,
                                                                         const std::string& programFolder,
                                                                         const SpawnExtras& extras = {});
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // One command at a time.
    std::mutex& mutex() { return mutex_; }
    // The screen as the program last sent it ({"dialog", "controls", "box"});
    // null once the program has ended.
    const nlohmann::json& screen() const { return screen_; }
    bool ended() const { return ended_; }
    // Takes note of a program gone since its last line (a crash); false once it has ended.
    bool Alive();
    // Sends an action in the script's words and waits for the next screen
    // (or the end); why the program did not answer, if it did not.
    std::optional<std::string> Act(const std::string& line);
    // The screen, or a part of it (x, y, width, height), as PNG in base64.
    std::variant<std::string, Failure> Picture(const std::optional<std::array<int, 4>>& part = std::nullopt);
    // Closes the program as Cancel would (its exit-time request made), waits
    // for it and removes its fresh state folder. Safe to call again.
    void Close();

    // For a reader of its own (the browser page): the program's next line,
    // nothing when it ended or said nothing in time; a line to the program;
    // the input's end, after which the program closes as Cancel would.
    std::optional<nlohmann::json> Next(int timeoutMs) { return Receive(timeoutMs); }
    bool Tell(const std::string& line) { return Send(line); }
    void EndInput();

    // What a watching page is shown: the screen, its picture, the hardware,
    // the debug output, busy or suspended, as the program says them.
    const std::shared_ptr<EventFeed>& feed() const { return feed_; }

    const SessionCapabilities& capabilities() const { return capabilities_; }
    Timeouts& timeouts() { return capabilities_.timeouts; }

private:
    ProgramSession(SessionCapabilities capabilities, pid_t pid, int fd, std::optional<TempFolder> state)
        : capabilities_(std::move(capabilities)), pid_(pid), fd_(fd), state_(std::move(state)) {}
    // The program's next line, or nothing when it ended or said nothing in time.
    std::optional<nlohmann::json> Receive(int timeoutMs);
    bool Send(const std::string& line);
    void Ended();
    // Takes what a line from the program says into the feed.
    void Observe(const nlohmann::json& line);

    SessionCapabilities capabilities_;
    pid_t pid_;
    int fd_;
    std::optional<TempFolder> state_;
    std::string pending_;
    nlohmann::json screen_;
    bool ended_ = false;
    std::mutex mutex_;
    std::shared_ptr<EventFeed> feed_ = std::make_shared<EventFeed>();
};

}  // namespace terminal::serve
