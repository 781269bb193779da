// What a page watches, pushed as it changes: one state (a JSON object) that
// each change replaces in part, with a count of changes. A page's event
// stream waits for the count to pass what it last sent and sends the state
// whole, so a page that falls behind or connects late loses nothing.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace terminal::serve {

class EventFeed {
public:
    // Changes the state and wakes every stream.
    void Update(const std::function<void(nlohmann::json& state)>& change);
    nlohmann::json State() const;
    // The state as text once the count passes `seen`, with the new count;
    // nothing after `timeout` or once the feed has stopped.
    std::optional<std::pair<uint64_t, std::string>> WaitPast(uint64_t seen, std::chrono::milliseconds timeout);
    // The streams end.
    void Stop();
    bool stopped() const;
    // How many streams watch now.
    int watchers() const;

    // Counted as a watcher while it lives.
    class Watching {
    public:
        explicit Watching(EventFeed& feed);
        ~Watching();
        Watching(const Watching&) = delete;
        Watching& operator=(const Watching&) = delete;

    private:
        EventFeed& feed_;
    };

    // The event stream for a page: the state at once and at each change,
    // a ping every few seconds so that the page knows the server is there.
    void Serve(const std::function<bool(std::string_view)>& write, const std::function<bool()>& gone);
    static constexpr std::chrono::seconds kHeartbeat{3};
    // How often a waiting stream looks whether its client has gone.
    static constexpr std::chrono::milliseconds kLook{200};

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    nlohmann::json state_ = nlohmann::json::object();
    uint64_t count_ = 1;
    bool stopped_ = false;
    int watchers_ = 0;
};

}  // namespace terminal::serve
