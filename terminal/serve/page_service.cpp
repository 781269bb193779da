/*
 * Answers the browser page's requests under the token: the page with its script and style, the
 * page's event stream and input, and a watch page and event stream for each WebDriver session.
 * Pages are handheld.html with its {{...}} fields filled. Event streams are EventFeed::Serve run
 * on the connection through HttpReply::stream. Any other path gives nullopt.
 */
#include "serve/page_service.h"

#include <nlohmann/json.hpp>

#include "serve/elements.h"
#include "serve/page_assets.h"

namespace terminal::serve {

namespace {

using json = nlohmann::json;

std::string_view Asset(std::string_view name) {
    for (const auto& a : PageAssets())
        if (a.name == name) return a.text;
    // An unknown name gives an empty view, which is served as an empty body.
    return {};
}

std::string Fill(std::string text, const std::string& field, const std::string& value) {
    // The search resumes past the inserted value, so a value that itself contains the field is not
    // filled again: "{{MODE}}" filled with "x{{MODE}}" is replaced once.
    for (size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
        text.replace(at, field.size(), value);
    return text;
}

HttpReply Text(int status, std::string body, std::string type = "text/plain; charset=utf-8") {
    HttpReply r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(type);
    return r;
}

HttpReply Events(std::shared_ptr<EventFeed> feed) {
    HttpReply r;
    r.contentType = "text/event-stream; charset=utf-8";
    r.stream = [feed](const StreamOutlet& out) { feed->Serve(out.write, out.gone); };
    return r;
}

}  // namespace

HttpReply PageService::Page(const std::string& mode, const std::string& feed, const std::string& input,
                            const std::string& title) const {
    std::string html(Asset("handheld.html"));
    html = Fill(html, "{{MODE}}", mode);
    // Every value but the mode is markup-escaped before it goes into the HTML.
    html = Fill(html, "{{FEED}}", MarkupEscaped(feed));
    html = Fill(html, "{{INPUT}}", MarkupEscaped(input));
    html = Fill(html, "{{ASSETS}}", MarkupEscaped("/" + token_ + "/"));
    html = Fill(html, "{{TITLE}}", MarkupEscaped(title));
    return Text(200, html, "text/html; charset=utf-8");
}

std::optional<HttpReply> PageService::Handle(std::string_view method, std::string_view path, std::string_view body) {
    // The query is cut off before matching, so "/?x=1" is the page.
    std::string_view bare = path.substr(0, path.find('?'));
    std::string root = "/" + token_ + "/";
    bool get = method == "GET";
    if (bare.empty() || bare == "/") {
        if (!get) return Text(405, "the page is read with GET");
        page_.Opened();
        return Page("page", root + "page/events", root + "page/input", "terminal-sim");
    }
    if (bare == "/handheld.js" || bare == "/handheld.css") {
        if (!get) return Text(405, "read with GET");
        bool script = bare.ends_with(".js");
        return Text(200, std::string(Asset(bare.substr(1))),
                    script ? "text/javascript; charset=utf-8" : "text/css; charset=utf-8");
    }
    if (bare == "/page/events") {
        if (!get) return Text(405, "read with GET");
        // The page's feed lives as long as the server.
        return Events(std::shared_ptr<EventFeed>(std::shared_ptr<EventFeed>{}, &page_.feed()));
    }
    if (bare == "/page/input") {
        if (method != "POST") return Text(405, "send input with POST");
        // Parsing with exceptions off: a malformed body becomes a discarded value and a 400, not a
        // throw.
        json input = json::parse(body, nullptr, false);
        if (input.is_discarded()) return Text(400, json{{"error", "the input is not JSON"}}.dump(), "application/json");
        // A reason from Input is answered as 409, with the reason in JSON and invalid UTF-8
        // replaced.
        if (auto why = page_.Input(input))
            return Text(409, json{{"error", *why}}.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
        return Text(200, "{}", "application/json");
    }
    if (bare.starts_with("/watch/")) {
        std::string_view rest = bare.substr(7);
        // The id runs up to the next '/': "/watch/7/events" gives id "7" and tail "/events".
        std::string id(rest.substr(0, rest.find('/')));
        std::string_view tail = rest.substr(id.size());
        if (!get) return Text(405, "a watch page is read with GET");
        auto session = sessions_.Find(id);
        if (!session) return Text(404, "no WebDriver session " + id);
        if (tail == "" || tail == "/") return Page("watch", root + "watch/" + id + "/events", "", "session " + id);
        if (tail == "/events") {
            // The picture of the screen as it is now, for a page that has none yet.
            if (!session->feed()->State().contains("png")) {
                // The session's mutex is held while the picture is taken, and only a live session
                // is asked for one.
                std::lock_guard<std::mutex> lock(session->mutex());
                if (session->Alive()) session->Picture();
            }
            return Events(session->feed());
        }
        return Text(404, "no such page");
    }
    return std::nullopt;
}

}  // namespace terminal::serve
