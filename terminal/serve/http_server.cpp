/*
 * Runs HTTP/1.1 on blocking Boost.Asio sockets. Listen binds the acceptor. Run accepts in a loop
 * and hands each socket, as a raw descriptor, to a detached thread running Serve. Stop shuts down
 * the acceptor and every descriptor in open_, so that blocked calls return. Serve reads requests
 * with Beast and passes those under the token to handle_; it writes a sized answer, or for a
 * streamed reply hands the socket to Stream for the rest of the connection. open_ and connections_
 * are shared by Run, Stop and every connection thread.
 */
#include "serve/http_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <thread>

namespace terminal::serve {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

struct HttpServer::Listener {
    asio::io_context io;
    tcp::acceptor acceptor{io};
    tcp::endpoint bound;
};

HttpServer::HttpServer(std::string token, Handle handle)
    : listener_(std::make_unique<Listener>()), token_(std::move(token)), handle_(std::move(handle)) {}

HttpServer::~HttpServer() = default;

std::optional<std::string> HttpServer::Listen(const std::string& address, uint16_t port) {
    boost::system::error_code ec;
    auto ip = asio::ip::make_address(address, ec);
    if (ec) return "\"" + address + "\" is no IP address";
    tcp::endpoint endpoint(ip, port);
    auto& a = listener_->acceptor;
    a.open(endpoint.protocol(), ec);
    if (!ec) a.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) a.bind(endpoint, ec);
    if (!ec) a.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return "cannot listen on " + address + ":" + std::to_string(port) + ": " + ec.message();
    // The bound endpoint is read back, so with port 0 BaseUrl shows the port the system chose.
    listener_->bound = a.local_endpoint(ec);
    return std::nullopt;
}

std::string HttpServer::BaseUrl() const {
    const tcp::endpoint& e = listener_->bound;
    std::string host = e.address().is_v6() ? "[" + e.address().to_string() + "]" : e.address().to_string();
    return "http://" + host + ":" + std::to_string(e.port()) + "/" + token_ + "/";
}

void HttpServer::Run() {
    while (!stopping_) {
        boost::system::error_code ec;
        tcp::socket socket(listener_->io);
        listener_->acceptor.accept(socket, ec);
        if (stopping_) break;
        if (ec) continue;
        // Run is the only thread that raises connections_, so checking here and raising it below
        // cannot overshoot the cap.
        if (connections_ >= kMaxConnections) continue;  // closed as it goes out of scope
        // A client that stalls gives its thread back after a while.
        timeval stall{kStallSeconds, 0};
        setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &stall, sizeof stall);
        setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &stall, sizeof stall);
        // Released to a bare descriptor so that it can move into the thread and also be reached by
        // Stop through open_.
        int fd = socket.release(ec);
        if (ec) continue;
        ++connections_;
        {
            std::lock_guard<std::mutex> lock(openMutex_);
            // Entered before the thread starts, so any Stop from here on shuts it down.
            open_.insert(fd);
        }
        std::thread([this, fd] {
            Serve(fd);
            --connections_;
        }).detach();
    }
    // Each connection's thread returns once its socket is shut down, or its
    // command is done.
    for (int i = 0; i < 500 && connections_ > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void HttpServer::Stop() {
    // Set before the shutdown, so that accept, once it returns, finds stopping_ and Run leaves its
    // loop.
    stopping_ = true;
    // A blocked accept returns once its socket is shut down.
    ::shutdown(listener_->acceptor.native_handle(), SHUT_RDWR);
    std::lock_guard<std::mutex> lock(openMutex_);
    // Shutdown, not close: each descriptor stays owned by its thread, which erases and closes it
    // itself.
    for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
}

void HttpServer::Stream(tcp::socket& socket, const HttpReply& reply) {
    // No length: the body ends with the connection.
    http::response<http::empty_body> head{static_cast<http::status>(reply.status), 11};
    head.set(http::field::content_type, reply.contentType);
    head.set(http::field::cache_control, "no-cache");
    head.set(http::field::connection, "close");
    http::response_serializer<http::empty_body> serializer(head);
    boost::system::error_code ec;
    http::write_header(socket, serializer, ec);
    if (ec) return;
    StreamOutlet out;
    out.write = [&socket](std::string_view piece) {
        boost::system::error_code wrote;
        asio::write(socket, asio::buffer(piece.data(), piece.size()), wrote);
        // True only when every byte was written.
        return !wrote;
    };
    // A client that hangs up while nothing is due gives its thread back at once.
    int fd = socket.native_handle();
    out.gone = [fd] {
        pollfd p{fd, POLLRDHUP, 0};
        // A zero timeout: the check never blocks, and it is true only on a hang-up or an error.
        return poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR));
    };
    // Runs on this thread until the stream's function returns; Serve then closes the connection.
    reply.stream(out);
}

void HttpServer::Serve(int fd) {
    // Blocking calls only: the listener's context serves every thread.
    boost::system::error_code ec;
    tcp::socket socket(listener_->io);
    // If the descriptor cannot be wrapped, no socket owns it, so it is erased and closed here.
    socket.assign(listener_->bound.protocol(), fd, ec);
    if (ec) {
        std::lock_guard<std::mutex> lock(openMutex_);
        open_.erase(fd);
        ::close(fd);
        return;
    }
    // One buffer for the whole loop keeps bytes of a next request read along with the last.
    beast::flat_buffer buffer;
    std::string prefix = "/" + token_;
    while (true) {
        http::request_parser<http::string_body> parser;
        // The read fails with body_limit once the body would pass kBodyLimit; that case is
        // answered with 413 and a WebDriver invalid argument body.
        parser.body_limit(kBodyLimit);
        parser.header_limit(64 * 1024);
        http::read(socket, buffer, parser, ec);
        if (ec == http::error::body_limit) {
            HttpReply reply = ErrorReply({WebDriverError::InvalidArgument,
                                          "the body is over " + std::to_string(kBodyLimit) + " bytes"});
            http::response<http::string_body> res{http::status::payload_too_large, 11};
            res.set(http::field::content_type, reply.contentType);
            res.set(http::field::connection, "close");
            res.body() = reply.body;
            res.prepare_payload();
            http::write(socket, res, ec);
            // The client is still sending: what it sends is read and dropped
            // (up to a bound), so that it gets to read the answer.
            // A length over the limit is refused as the header ends.
            auto length = parser.is_header_done() ? parser.content_length() : boost::none;
            // A declared 3 MB body gives left = 3 MB. With no declared length, left is kDrainLimit
            // (64 MiB). A read error or the client closing ends the drain early.
            uint64_t left = std::min<uint64_t>(length ? *length : kDrainLimit, kDrainLimit);
            char sink[65536];
            while (!ec && left > 0) {
                size_t n = socket.read_some(asio::buffer(sink, std::min<uint64_t>(sizeof sink, left)), ec);
                left -= std::min<uint64_t>(n, left);
            }
            break;
        }
        if (ec) break;  // gone, stalled, or not HTTP: nothing to answer
        const auto& req = parser.get();
        std::string_view target(req.target().data(), req.target().size());
        http::response<http::string_body> res{http::status::not_found, req.version()};
        // The connection stays open only if the request asked to keep it.
        res.keep_alive(req.keep_alive());
        // Under the token, or nothing at all.
        if (target.starts_with(prefix) && (target.size() == prefix.size() || target[prefix.size()] == '/' ||
                                           target[prefix.size()] == '?')) {
            // The handler gets the path after the token: "/T/session?x" with token T becomes
            // "/session?x". "/Tx" or any other path gets the prepared 404 with an empty body.
            HttpReply reply = handle_(std::string_view(req.method_string().data(), req.method_string().size()),
                                      target.substr(prefix.size()), req.body());
            if (reply.stream) {
                // A streamed reply owns the rest of the connection; no further request is read on
                // it.
                Stream(socket, reply);
                break;
            }
            res.result(static_cast<unsigned>(reply.status));
            res.set(http::field::content_type, reply.contentType);
            res.set(http::field::cache_control, "no-cache");
            res.body() = std::move(reply.body);
        }
        res.prepare_payload();
        http::write(socket, res, ec);
        if (ec || !res.keep_alive()) break;
    }
    {
        // Erased under the lock before the close, so Stop never shuts down a descriptor this
        // thread has already closed.
        std::lock_guard<std::mutex> lock(openMutex_);
        open_.erase(fd);
    }
    socket.shutdown(tcp::socket::shutdown_both, ec);
    socket.close(ec);
}

}  // namespace terminal::serve
