// The WebDriver endpoints as one table: each row a method, a URI template
// as the protocol writes it ("/session/{session id}/element/{element id}/click")
// and its handler. The router finds the row for a request under the token,
// gives the handler the template's parameters and the body, and turns what
// it returns into the protocol's JSON: {"value": …}, or an error's code,
// message and HTTP status.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "serve/webdriver_error.h"

namespace terminal::serve {

struct CommandCall {
    std::vector<std::string> params;  // the template's {…} parts, in order
    const nlohmann::json& body;       // a POST's object; an empty object otherwise
};

using Outcome = std::variant<nlohmann::json, Failure>;
using Handler = std::function<Outcome(const CommandCall&)>;

struct Endpoint {
    std::string_view method;
    std::string_view path;
    Handler handler;
};

// Where a reply that goes on writes: `write` returns false, and `gone`
// true, once the client has gone.
struct StreamOutlet {
    std::function<bool(std::string_view)> write;
    std::function<bool()> gone;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";
    // A reply that goes on (server-sent events): after the head, called with
    // the connection's outlet; the connection ends when it returns.
    std::function<void(const StreamOutlet& out)> stream;
};

// A failure as the protocol answers it.
HttpReply ErrorReply(const Failure& failure);

// The path as the table writes them: repeated slashes taken as one (clients
// join the base URL and a command with one too many), without a trailing
// slash or a query.
std::string NormalPath(std::string_view path);

class Router {
public:
    explicit Router(std::vector<Endpoint> endpoints) : endpoints_(std::move(endpoints)) {}

    // The reply to `method` on `path` (under the token) with `body`: `unknown
    // command` for a path no row has, `unknown method` for one it has with
    // another method, `invalid argument` for a POST whose body is not a
    // JSON object.
    HttpReply Handle(std::string_view method, std::string_view path, std::string_view body) const;

private:
    std::vector<Endpoint> endpoints_;
};

}  // namespace terminal::serve
