/*
 * Keeps one JSON state and a change count under a mutex and serves them as a server-sent event
 * stream. Update changes the state and raises the count. WaitPast blocks until the count passes
 * what a stream last sent. Serve loops on WaitPast, sending the whole state at each change and a
 * ping after quiet spells. It ends on Stop, a failed write, or a client that has gone.
 */
#include "serve/event_feed.h"

namespace terminal::serve {

void EventFeed::Update(const std::function<void(nlohmann::json& state)>& change) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        change(state_);
        ++count_;
    }
    // Notified after the lock is released, so woken streams do not block on it at once.
    changed_.notify_all();
}

nlohmann::json EventFeed::State() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}

std::optional<std::pair<uint64_t, std::string>> EventFeed::WaitPast(uint64_t seen, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    // count_ starts at 1 and Serve starts with seen 0, so a new stream gets the state at once. A
    // timeout or a stopped feed gives nothing, and invalid UTF-8 in the state is replaced in the
    // text.
    if (!changed_.wait_for(lock, timeout, [&] { return stopped_ || count_ > seen; }) || stopped_) return std::nullopt;
    return std::make_pair(count_, state_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void EventFeed::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
}

bool EventFeed::stopped() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopped_;
}

int EventFeed::watchers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return watchers_;
}

EventFeed::Watching::Watching(EventFeed& feed) : feed_(feed) {
    std::lock_guard<std::mutex> lock(feed_.mutex_);
    ++feed_.watchers_;
}

EventFeed::Watching::~Watching() {
    std::lock_guard<std::mutex> lock(feed_.mutex_);
    --feed_.watchers_;
}

void EventFeed::Serve(const std::function<bool(std::string_view)>& write, const std::function<bool()>& gone) {
    Watching watching(*this);
    // The page reconnects a second after losing the stream.
    if (!write("retry: 1000\n\n")) return;
    uint64_t seen = 0;
    auto quiet = std::chrono::steady_clock::now();
    while (!stopped()) {
        auto next = WaitPast(seen, kLook);
        if (!next) {
            if (stopped() || gone()) return;
            // A timeout alone sends nothing. A ping goes out only after kHeartbeat of quiet, and
            // every state sent restarts that clock.
            if (std::chrono::steady_clock::now() - quiet < kHeartbeat) continue;
            if (!write("event: ping\ndata: still here\n\n")) return;
            quiet = std::chrono::steady_clock::now();
            continue;
        }
        quiet = std::chrono::steady_clock::now();
        seen = next->first;
        if (!write("data: " + next->second + "\n\n")) return;
    }
}

}  // namespace terminal::serve
