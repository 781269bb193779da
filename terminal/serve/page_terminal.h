// The browser page's own terminal: the home screen, which starts a program
// (either one, or the one named to --serve) and comes back when it ends, on
// the state folder and with the run options given to --serve. Its program
// runs in real time in a process of its own, driven by the person at the
// page; everything the page shows is in its feed, updated as the program
// speaks: the screen and its picture, the hardware, the debug output, busy
// and suspended.
#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "serve/event_feed.h"
#include "serve/program_session.h"
#include "sim/recording.h"
#include "sim_config.h"

namespace terminal::serve {

struct PageSetup {
    std::string programFolder;
    std::string program;                // the one the page starts; empty: any beside the server
    std::vector<std::string> runArgs;   // the options that shape a run, as given
    SimConfig config;                   // the state folder, the code page, the ID to store first
    int transcriptFd = -1;              // the page's programs add to it; -1: none
    std::optional<Recording> recording;  // the first program started is recorded there
    std::string stateProblem;           // why the page's terminal has no state folder, if it has none
};

class PageTerminal {
public:
    explicit PageTerminal(PageSetup setup);
    ~PageTerminal();
    PageTerminal(const PageTerminal&) = delete;
    PageTerminal& operator=(const PageTerminal&) = delete;

    EventFeed& feed() { return *feed_; }
    // What the person did at the page ({"key": "Tab"}, {"text": "…"},
    // {"point": [x, y]}, {"check": true}, {"wake": true}, {"start": NAME});
    // why it was not taken, if it was not.
    std::optional<std::string> Input(const nlohmann::json& input);
    // A page has opened: the program named to --serve starts, the first time.
    void Opened();
    // The server is ending: the program closed as Cancel would.
    void Stop();

private:
    void Home(const std::string& status);
    std::optional<std::string> Start(const std::string& program);
    // Reads the program's lines into the feed until it has ended.
    void Read(std::shared_ptr<ProgramSession> session, std::string program);
    void Status(const std::string& line);

    PageSetup setup_;
    std::shared_ptr<EventFeed> feed_ = std::make_shared<EventFeed>();
    std::mutex mutex_;
    std::shared_ptr<ProgramSession> session_;  // the program running, if one is
    std::thread reader_;
    bool stopping_ = false;
    bool recorded_ = false;  // the recording has had its program
    bool opened_ = false;    // a page has been opened
};

}  // namespace terminal::serve
