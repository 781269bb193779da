// A WebDriver request as the server's router takes it: the input's first
// line is the method, its second the path under the token, the rest the
// body. Whatever comes, the answer is the protocol's JSON with a status the
// protocol has, and no session is started (the program folder is empty).
// The body is also taken as a CSS selector and looked for on a screen, and
// as a capabilities object.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "serve/capabilities.h"
#include "serve/elements.h"
#include "serve/webdriver_endpoints.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static terminal::serve::WebDriverService service("/nonexistent/terminal-sim-fuzz", 1);
    static terminal::serve::Router router(terminal::serve::WebDriverEndpoints(service));
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t first = input.find('\n');
    size_t second = first == std::string::npos ? std::string::npos : input.find('\n', first + 1);
    std::string method = input.substr(0, first);
    std::string path = first == std::string::npos ? "/" : input.substr(first + 1, second - first - 1);
    std::string body = second == std::string::npos ? "" : input.substr(second + 1);
    terminal::serve::HttpReply reply = router.Handle(method, path, body);
    if (reply.status != 200 && reply.status != 400 && reply.status != 404 && reply.status != 405 && reply.status != 500)
        std::abort();
    auto parsed = nlohmann::json::parse(reply.body, nullptr, false);
    if (parsed.is_discarded() || !parsed.contains("value")) std::abort();

    static const nlohmann::json screen = nlohmann::json::parse(R"({"dialog":{"id":102,"caption":"V","rect":[0,0,9,9]},
        "controls":[{"id":-1,"class":"Static","text":"&a&&b","rect":[0,0,1,1],"visible":true,"enabled":true,"focused":false},
                    {"id":1000,"class":"Edit","text":"x","rect":[0,0,1,1],"visible":true,"enabled":true,"focused":true}],"box":null})");
    auto locator = terminal::serve::ParseLocator(method.empty() ? "css selector" : method, body);
    if (auto* found = std::get_if<terminal::serve::Locator>(&locator))
        for (size_t i : terminal::serve::Find(screen, *found))
            if (i >= screen["controls"].size()) std::abort();
    auto capabilities = nlohmann::json::parse(body, nullptr, false);
    if (!capabilities.is_discarded()) terminal::serve::ProcessCapabilities(capabilities);
    return 0;
}
