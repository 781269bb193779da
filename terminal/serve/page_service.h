// The browser page's part of the server, beside the WebDriver commands:
// the page at the base URL (the page's own terminal), its files, its event
// stream and its input; and a read-only page for each WebDriver session
// at watch/ID/.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "serve/page_terminal.h"
#include "serve/webdriver_endpoints.h"
#include "serve/webdriver_router.h"

namespace terminal::serve {

class PageService {
public:
    PageService(std::string token, PageTerminal& page, WebDriverService& sessions)
        : token_(std::move(token)), page_(page), sessions_(sessions) {}

    // The reply to a request for one of the page's paths (under the token);
    // nothing for any other path, which the WebDriver table answers.
    std::optional<HttpReply> Handle(std::string_view method, std::string_view path, std::string_view body);

private:
    HttpReply Page(const std::string& mode, const std::string& feed, const std::string& input, const std::string& title) const;

    std::string token_;
    PageTerminal& page_;
    WebDriverService& sessions_;
};

}  // namespace terminal::serve
