/*
 * Routes a WebDriver request. The path is normalized, then matched segment by segment against each
 * endpoint's template in table order, and the first fitting row with the same method wins. Its
 * handler gets the captured {…} segments and the parsed body. A JSON outcome becomes {"value": …},
 * and a Failure becomes an error body with the code and status from webdriver_error.
 */
#include "serve/webdriver_router.h"

#include <optional>

namespace terminal::serve {

namespace {

using json = nlohmann::json;

// Splits at '/' and drops empty pieces, so "//session/x/" gives {"session", "x"}. Leading,
// trailing and repeated slashes make no segment.
std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) out.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return out;
}

// The template's parameters when `path` fits it.
std::optional<std::vector<std::string>> Fit(std::string_view pattern, std::string_view path) {
    auto want = Segments(pattern), got = Segments(path);
    if (want.size() != got.size()) return std::nullopt;
    std::vector<std::string> params;
    for (size_t i = 0; i < want.size(); ++i) {
        // Any template segment starting with '{' is a parameter and captures the request's segment
        // whatever its text.
        if (want[i].starts_with('{')) params.emplace_back(got[i]);
        else if (want[i] != got[i]) return std::nullopt;
    }
    return params;
}

HttpReply Success(const json& value) {
    HttpReply reply;
    // With error_handler_t::replace, invalid UTF-8 in a string is replaced during dump instead of
    // throwing.
    reply.body = json{{"value", value}}.dump(-1, ' ', false, json::error_handler_t::replace);
    return reply;
}

}  // namespace

HttpReply ErrorReply(const Failure& failure) {
    json value = {{"error", std::string(CodeOf(failure.error))}, {"message", failure.message}, {"stacktrace", ""}};
    HttpReply reply;
    reply.status = HttpStatusOf(failure.error);
    reply.body = json{{"value", value}}.dump(-1, ' ', false, json::error_handler_t::replace);
    return reply;
}

std::string NormalPath(std::string_view path) {
    // The query is cut off first, so "/status?x=1" gives "/status", and a path with no segments
    // gives "/".
    path = path.substr(0, path.find('?'));
    std::string out;
    for (std::string_view segment : Segments(path)) out += "/" + std::string(segment);
    return out.empty() ? "/" : out;
}

HttpReply Router::Handle(std::string_view method, std::string_view path, std::string_view body) const {
    std::string normal = NormalPath(path);
    const Endpoint* found = nullptr;
    std::vector<std::string> params;
    bool pathKnown = false;
    for (const Endpoint& e : endpoints_) {
        auto fit = Fit(e.path, normal);
        if (!fit) continue;
        pathKnown = true;
        // A row whose path fits but whose method differs is remembered, so the reply is unknown
        // method rather than unknown command. The loop keeps looking for a row with this method.
        if (e.method != method) continue;
        found = &e;
        params = std::move(*fit);
        break;
    }
    if (!found)
        return ErrorReply(pathKnown ? Failure{WebDriverError::UnknownMethod, std::string(method) + " is not a method of " + normal}
                                    : Failure{WebDriverError::UnknownCommand, "no command at " + std::string(method) + " " + normal});
    json parsed = json::object();
    if (method == "POST") {
        // Parsed with exceptions off, so a malformed body comes back discarded and is answered as
        // invalid argument.
        parsed = json::parse(body, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object())
            return ErrorReply({WebDriverError::InvalidArgument, "the body must be a JSON object"});
    }
    Outcome outcome = found->handler(CommandCall{std::move(params), parsed});
    if (auto* failure = std::get_if<Failure>(&outcome)) return ErrorReply(*failure);
    return Success(std::get<json>(outcome));
}

}  // namespace terminal::serve
