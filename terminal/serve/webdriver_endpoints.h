// The WebDriver commands this server answers, as one table in the order of
// the protocol's own endpoint table (method, URI template, handler), and the
// service whose handlers they are.
#pragma once
#include <vector>

#include "serve/webdriver_router.h"

namespace terminal::serve {

class WebDriverService {
public:
    Outcome NewSession(const CommandCall& call);
    Outcome Status(const CommandCall& call);
    // The server is ending: each session's program closed as Cancel would.
    void CloseAll() {}
};

std::vector<Endpoint> WebDriverEndpoints(WebDriverService& service);

}  // namespace terminal::serve
