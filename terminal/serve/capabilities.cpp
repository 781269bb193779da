/*
 * Validates a WebDriver new-session request's capabilities and answers with what this server
 * gives. ProcessCapabilities checks alwaysMatch, merges it with each firstMatch entry, and takes
 * the first merged set that Matches accepts, which Validate turns into SessionCapabilities by
 * running TakeOne on each name. ReadTimeouts serves both the timeouts capability and standalone
 * timeout settings, and Answer reports the chosen settings alongside the server's fixed values.
 */
#include "serve/capabilities.h"

#include <limits>

namespace terminal::serve {

namespace {

using json = nlohmann::json;

Failure Invalid(std::string message) { return {WebDriverError::InvalidArgument, std::move(message)}; }

// 2^53 - 1, the largest integer a double holds exactly.
constexpr int64_t kMaxSafeInteger = (int64_t{1} << 53) - 1;

// A timeout's milliseconds: a whole number from 0 to 2^53 - 1.
std::optional<int64_t> Milliseconds(const json& v) {
    // Unsigned, signed and floating JSON numbers are each checked, since the library keeps them
    // apart.
    if (v.is_number_unsigned()) {
        auto n = v.get<uint64_t>();
        return n <= static_cast<uint64_t>(kMaxSafeInteger) ? std::optional<int64_t>(static_cast<int64_t>(n)) : std::nullopt;
    }
    if (v.is_number_integer()) {
        auto n = v.get<int64_t>();
        return n >= 0 ? std::optional<int64_t>(n) : std::nullopt;
    }
    if (v.is_number_float()) {
        // A float passes only when whole and in range: 2.0 gives 2, while 1.5 and -1.0 give
        // nothing.
        double d = v.get<double>();
        if (d >= 0 && d <= static_cast<double>(kMaxSafeInteger) && d == static_cast<double>(static_cast<int64_t>(d)))
            return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

// Checks one name's value, and takes it into `into` when it is one of ours.
std::optional<Failure> TakeOne(const std::string& name, const json& v, SessionCapabilities& into) {
    // Returns no failure when ok, else an InvalidArgument naming the capability and what it must
    // be.
    auto mustBe = [&](bool ok, const char* what) -> std::optional<Failure> {
        if (ok) return std::nullopt;
        return Invalid("capability " + name + " must be " + what);
    };
    // Standard names the server does not keep are only type-checked, not stored.
    if (name == "browserName" || name == "browserVersion" || name == "platformName")
        return mustBe(v.is_string(), "a string");
    if (name == "acceptInsecureCerts" || name == "setWindowRect" || name == "strictFileInteractability" ||
        name == "webSocketUrl")
        return mustBe(v.is_boolean(), "true or false");
    if (name == "proxy") return mustBe(v.is_object(), "an object");
    if (name == "pageLoadStrategy") {
        if (auto bad = mustBe(v.is_string() && (v == "none" || v == "eager" || v == "normal"), "\"none\", \"eager\" or \"normal\""))
            return bad;
        into.pageLoadStrategy = v.get<std::string>();
        return std::nullopt;
    }
    if (name == "unhandledPromptBehavior") {
        static const char* kBehaviours[] = {"dismiss", "accept", "dismiss and notify", "accept and notify", "ignore"};
        bool known = false;
        // The string must equal one listed behaviour exactly, so "Dismiss" is refused.
        for (const char* b : kBehaviours) known |= v.is_string() && v == b;
        if (auto bad = mustBe(known, "one of the prompt behaviours (\"dismiss\", \"accept\", ...)")) return bad;
        into.unhandledPromptBehavior = v.get<std::string>();
        return std::nullopt;
    }
    // Given timeouts overwrite only their own fields of into.timeouts; the rest keep their
    // defaults.
    if (name == "timeouts") return ReadTimeouts(v, into.timeouts);
    if (name == "terminal-sim:program") {
        if (auto bad = mustBe(v.is_string() && !v.get<std::string>().empty(), "a program's name or path")) return bad;
        into.program = v.get<std::string>();
        return std::nullopt;
    }
    if (name == "terminal-sim:options") {
        // Every element must be a string; an empty list is accepted.
        bool words = v.is_array();
        if (words)
            for (const json& w : v) words &= w.is_string();
        if (auto bad = mustBe(words, "a list of strings, the options that shape a run")) return bad;
        into.options = v.get<std::vector<std::string>>();
        return std::nullopt;
    }
    if (name == "terminal-sim:state" || name == "terminal-sim:transcript") {
        if (auto bad = mustBe(v.is_string() && !v.get<std::string>().empty(), "a path")) return bad;
        (name == "terminal-sim:state" ? into.state : into.transcript) = v.get<std::string>();
        return std::nullopt;
    }
    if (name == "terminal-sim:realTime") {
        if (auto bad = mustBe(v.is_boolean(), "true or false")) return bad;
        into.realTime = v.get<bool>();
        return std::nullopt;
    }
    // A name with a colon is an extension: unknown terminal-sim ones are refused and other
    // prefixes pass untouched, while an unknown name without a colon is refused.
    size_t colon = name.find(':');
    if (colon == std::string::npos) return Invalid("unknown capability " + name);
    if (name.compare(0, colon, "terminal-sim") == 0)
        return Invalid("unknown capability " + name +
                       " (terminal-sim's are program, options, state, transcript and realTime)");
    return std::nullopt;  // another vendor's: not ours to judge
}

// A capabilities object, each of its names checked.
std::variant<SessionCapabilities, Failure> Validate(const json& object, const char* where) {
    // The where text names the part at fault, as in "alwaysMatch must be an object".
    if (!object.is_object()) return Invalid(std::string(where) + " must be an object");
    SessionCapabilities c;
    for (const auto& [name, value] : object.items()) {
        // A null value is skipped, so {"timeouts": null} changes nothing.
        if (value.is_null()) continue;  // as if not given
        if (auto bad = TakeOne(name, value, c)) return *bad;
    }
    return c;
}

// Whether this server can give what the merged set asks.
bool Matches(const json& merged) {
    // Each check rules a set out only when it asks for what this server lacks; absent names match
    // anything.
    if (merged.contains("browserName") && merged["browserName"] != kBrowserName) return false;
    if (merged.contains("platformName") && merged["platformName"] != kPlatformName && merged["platformName"] != "any")
        return false;
    // These features are not offered, so asking true rules a set out, while false matches.
    if (merged.contains("acceptInsecureCerts") && merged["acceptInsecureCerts"] == true) return false;
    if (merged.contains("setWindowRect") && merged["setWindowRect"] == true) return false;
    if (merged.contains("webSocketUrl") && merged["webSocketUrl"] == true) return false;
    return true;
}

}  // namespace

std::optional<Failure> ReadTimeouts(const json& value, Timeouts& into) {
    if (!value.is_object()) return Invalid("timeouts must be an object");
    // Working on a copy means an invalid entry leaves the caller's timeouts untouched.
    Timeouts t = into;
    for (const auto& [name, v] : value.items()) {
        // Only script may be null, which clears it; null for another name fails as not a number.
        if (name == "script" && v.is_null()) {
            t.script.reset();
            continue;
        }
        auto ms = Milliseconds(v);
        if (!ms) return Invalid("timeouts: " + name + " must be a whole number of milliseconds from 0 to 2^53 - 1");
        if (name == "script") t.script = *ms;
        else if (name == "pageLoad") t.pageLoad = *ms;
        else if (name == "implicit") t.implicit = *ms;
        else return Invalid("timeouts: unknown timeout " + name + " (script, pageLoad and implicit)");
    }
    into = t;
    return std::nullopt;
}

// A cleared script timeout is written as null, the form ReadTimeouts accepts back.
json TimeoutsJson(const Timeouts& t) {
    return {{"script", t.script ? json(*t.script) : json(nullptr)}, {"pageLoad", t.pageLoad}, {"implicit", t.implicit}};
}

std::variant<SessionCapabilities, Failure> ProcessCapabilities(const json& body) {
    if (!body.is_object()) return Invalid("the body must be a JSON object");
    // A missing capabilities object is taken as empty, which then matches.
    json capabilities = body.contains("capabilities") ? body["capabilities"] : json::object();
    if (!capabilities.is_object()) return Invalid("capabilities must be an object");
    json always = capabilities.contains("alwaysMatch") && !capabilities["alwaysMatch"].is_null() ? capabilities["alwaysMatch"]
                                                                                                  : json::object();
    if (auto checked = Validate(always, "alwaysMatch"); std::holds_alternative<Failure>(checked))
        return std::get<Failure>(checked);
    // Without firstMatch, a list of one empty object is used, so alwaysMatch alone decides.
    json first = capabilities.contains("firstMatch") && !capabilities["firstMatch"].is_null() ? capabilities["firstMatch"]
                                                                                               : json::array({json::object()});
    // An empty list is refused as well as a value that is not a list.
    if (!first.is_array() || first.empty()) return Invalid("firstMatch must be a list of one or more objects");
    std::vector<json> merged;
    for (const json& each : first) {
        if (auto checked = Validate(each, "each of firstMatch"); std::holds_alternative<Failure>(checked))
            return std::get<Failure>(checked);
        json m = always;
        for (const auto& [name, value] : each.items()) {
            // A name in both parts is an error even when the two values agree.
            if (always.contains(name)) return Invalid("capability " + name + " is in both alwaysMatch and firstMatch");
            m[name] = value;
        }
        merged.push_back(std::move(m));
    }
    // The first merged set that matches wins; later ones are never looked at.
    for (const json& m : merged) {
        if (!Matches(m)) continue;
        // Every name in m came from a part validated above, so Validate yields capabilities here.
        return std::get<SessionCapabilities>(Validate(m, "capabilities"));
    }
    // SessionNotCreated rather than InvalidArgument: the sets were well formed but none fits this
    // server.
    return Failure{WebDriverError::SessionNotCreated,
                   std::string("no set of capabilities matches: this is ") + kBrowserName + " on " + kPlatformName};
}

json Answer(const SessionCapabilities& c) {
    // Fixed values answer every standard capability, asked or not, with false for the features not
    // offered.
    json answer = {
        {"browserName", kBrowserName},
        {"browserVersion", TERMINAL_SIM_VERSION},
        {"platformName", kPlatformName},
        {"acceptInsecureCerts", false},
        {"pageLoadStrategy", c.pageLoadStrategy},
        {"proxy", json::object()},
        {"setWindowRect", false},
        {"strictFileInteractability", false},
        {"timeouts", TimeoutsJson(c.timeouts)},
        {"unhandledPromptBehavior", c.unhandledPromptBehavior},
        {"terminal-sim:options", c.options},
        {"terminal-sim:realTime", c.realTime},
    };
    // The program and the two paths appear only when the session was given them.
    if (c.program) answer["terminal-sim:program"] = *c.program;
    if (c.state) answer["terminal-sim:state"] = *c.state;
    if (c.transcript) answer["terminal-sim:transcript"] = *c.transcript;
    return answer;
}

}  // namespace terminal::serve
