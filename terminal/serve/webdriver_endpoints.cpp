#include "serve/webdriver_endpoints.h"

#include "serve/capabilities.h"

namespace terminal::serve {

std::vector<Endpoint> WebDriverEndpoints(WebDriverService& s) {
    auto bind = [&s](Outcome (WebDriverService::*handler)(const CommandCall&)) {
        return [&s, handler](const CommandCall& call) { return (s.*handler)(call); };
    };
    return {
        {"POST", "/session", bind(&WebDriverService::NewSession)},
        {"GET", "/status", bind(&WebDriverService::Status)},
    };
}

Outcome WebDriverService::NewSession(const CommandCall& call) {
    auto processed = ProcessCapabilities(call.body);
    if (auto* failure = std::get_if<Failure>(&processed)) return *failure;
    return Failure{WebDriverError::SessionNotCreated, "sessions are not served yet"};
}

Outcome WebDriverService::Status(const CommandCall&) {
    return nlohmann::json{{"ready", true}, {"message", "terminal-sim serves WebDriver sessions"}};
}

}  // namespace terminal::serve
