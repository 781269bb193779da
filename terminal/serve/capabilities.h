// New Session's capabilities, processed as the W3C WebDriver protocol says:
// `alwaysMatch` merged with each of `firstMatch`, each name's value checked,
// the first merged set this server can match taken. Standard names are
// taken and answered; names of the form "terminal-sim:…" say what the
// session runs; other vendors' names are passed over.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "serve/webdriver_error.h"

namespace terminal::serve {

struct Timeouts {
    std::optional<int64_t> script = 30000;  // null: no limit
    int64_t pageLoad = 300000;
    int64_t implicit = 0;
};

struct SessionCapabilities {
    std::optional<std::string> program;     // terminal-sim:program, a name or a path
    std::vector<std::string> options;       // terminal-sim:options, the options that shape the run
    std::optional<std::string> state;       // terminal-sim:state, a folder used in place and kept
    std::optional<std::string> transcript;  // terminal-sim:transcript, a file for the session's events
    bool realTime = false;                  // terminal-sim:realTime
    std::string pageLoadStrategy = "normal";
    std::string unhandledPromptBehavior = "dismiss and notify";
    Timeouts timeouts;
};

inline constexpr const char* kBrowserName = "terminal-sim";
inline constexpr const char* kPlatformName = "linux";

// The capabilities New Session's body asks for, or why not: `invalid
// argument` for a body out of shape, `session not created` when no set
// of them can be matched.
std::variant<SessionCapabilities, Failure> ProcessCapabilities(const nlohmann::json& body);

// What New Session answers: the capabilities the session has.
nlohmann::json Answer(const SessionCapabilities& capabilities);

// A timeouts object as Set Timeouts and the capability take it, into `into`.
std::optional<Failure> ReadTimeouts(const nlohmann::json& value, Timeouts& into);
nlohmann::json TimeoutsJson(const Timeouts& timeouts);

}  // namespace terminal::serve
