// The HTTP side of the server, on Boost.Beast (parsing, limits and
// keep-alive are Beast's): a listening socket on ADDR:PORT, a thread for
// each connection, every URL under the access token. A request outside the
// token is 404 with nothing in it; a body over the limit is refused without
// being read whole; a client that stalls is dropped after a while. None of
// these ends the server.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <boost/asio/ip/tcp.hpp>

#include "serve/webdriver_router.h"

namespace terminal::serve {

class HttpServer {
public:
    // method, path under the token (starting with '/'), body.
    using Handle = std::function<HttpReply(std::string_view method, std::string_view path, std::string_view body)>;
    static constexpr size_t kBodyLimit = 1 << 20;
    // How much of a body over the limit is read and dropped after the answer.
    static constexpr uint64_t kDrainLimit = 64 << 20;
    static constexpr int kStallSeconds = 30;
    static constexpr int kMaxConnections = 64;

    HttpServer(std::string token, Handle handle);
    ~HttpServer();

    // Binds and listens; why not, if it can't.
    std::optional<std::string> Listen(const std::string& address, uint16_t port);
    // "http://127.0.0.1:PORT/TOKEN/".
    std::string BaseUrl() const;
    // Takes connections until Stop, then waits a while for those open to end.
    void Run();
    // Safe from another thread: Run returns soon after, every connection
    // shut down (a client that keeps one open, or stalls, holds nothing up).
    void Stop();

private:
    void Serve(int fd);
    // A reply that goes on: its head, then what its stream writes.
    void Stream(boost::asio::ip::tcp::socket& socket, const HttpReply& reply);

    struct Listener;
    std::unique_ptr<Listener> listener_;
    std::string token_;
    Handle handle_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::mutex openMutex_;
    std::set<int> open_;  // the connections' sockets
};

}  // namespace terminal::serve
