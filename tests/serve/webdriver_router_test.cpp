// The WebDriver server's pieces without a socket: the access token, the
// endpoint table's routing and errors, and New Session's capabilities as the
// W3C protocol processes them.
#include <gtest/gtest.h>

#include <set>

#include "serve/access_token.h"
#include "serve/capabilities.h"
#include "serve/webdriver_router.h"

namespace {

using nlohmann::json;
using namespace terminal::serve;

// Draws twenty tokens. 22 characters of 6 bits each is the shortest run that holds 128 bits, since
// 21 would hold only 126.
TEST(AccessToken, Is128BitsInUrlCharacters) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        auto token = NewAccessToken();
        ASSERT_TRUE(token);
        EXPECT_EQ(token->size(), 22u);
        EXPECT_EQ(token->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
        seen.insert(*token);
    }
    // Twenty distinct tokens; any repeat would leave fewer entries in the set.
    EXPECT_EQ(seen.size(), 20u);
}

// One request to the router with the status it should get back, and either the reply's "value" or
// its error code.
struct Routed {
    const char* name;
    std::string method, path, body;
    int status;
    json value;  // the reply's "value", or its "error" code
};
void PrintTo(const Routed& r, std::ostream* os) { *os << r.name; }

class Routing : public ::testing::TestWithParam<Routed> {};

TEST_P(Routing, AnswersAsTheProtocolSays) {
    const Routed& r = GetParam();
    // Three endpoints. Each {…} segment of a template captures the matching path segment, and the
    // captures reach the handler in c.params in template order.
    Router router({
        {"GET", "/status", [](const CommandCall&) -> Outcome { return json{{"ready", true}}; }},
        {"POST", "/session/{session id}/element/{element id}/value",
         [](const CommandCall& c) -> Outcome { return json{{"params", c.params}, {"body", c.body}}; }},
        {"GET", "/session/{session id}/alert/text",
         [](const CommandCall&) -> Outcome { return Failure{WebDriverError::NoSuchAlert, "no box is up"}; }},
    });
    // Handle takes the raw method, path and body and returns the HTTP status with a JSON body.
    HttpReply reply = router.Handle(r.method, r.path, r.body);
    EXPECT_EQ(reply.status, r.status) << reply.body;
    json body = json::parse(reply.body);
    // A success is compared on "value" whole; any other status is compared on value.error, the W3C
    // error code string.
    if (r.status == 200)
        EXPECT_EQ(body["value"], r.value) << reply.body;
    else
        EXPECT_EQ(body["value"]["error"], r.value) << reply.body;
}

// Paths are matched after empty segments, a trailing slash and any query are dropped. A path no
// template matches is 404 "unknown command", while a known path under another method is 405
// "unknown method". A POST body must parse as a JSON object, so malformed text, an array and an
// empty body all give 400. The NoSuchAlert that a handler returns comes back as 404 "no such
// alert".
INSTANTIATE_TEST_SUITE_P(
    Requests, Routing,
    ::testing::Values(Routed{"AGet", "GET", "/status", "", 200, {{"ready", true}}},
                      // Selenium joins a base URL that ends in a slash with "/session".
                      Routed{"DoubleSlashesAndATrailingOne", "GET", "//status/", "", 200, {{"ready", true}}},
                      Routed{"AQueryIsNotPartOfThePath", "GET", "/status?x=1", "", 200, {{"ready", true}}},
                      Routed{"TheTemplatesParameters", "POST", "/session/s1/element/e7/value", "{\"text\":\"ab\"}", 200,
                             {{"params", {"s1", "e7"}}, {"body", {{"text", "ab"}}}}},
                      Routed{"AHandlersFailure", "GET", "/session/s1/alert/text", "", 404, "no such alert"},
                      Routed{"NoSuchPath", "GET", "/session/s1/nothing", "", 404, "unknown command"},
                      Routed{"AnotherMethod", "DELETE", "/status", "", 405, "unknown method"},
                      // The message names what was sent, which need not be UTF-8.
                      Routed{"AMethodNotInUtf8", "PO\xBEST", "/status", "", 405, "unknown method"},
                      Routed{"APathNotInUtf8", "GET", "/st\xFFtus", "", 404, "unknown command"},
                      Routed{"MalformedJson", "POST", "/session/s/element/e/value", "{\"text\":", 400, "invalid argument"},
                      Routed{"NotAnObject", "POST", "/session/s/element/e/value", "[1,2]", 400, "invalid argument"},
                      Routed{"NoBody", "POST", "/session/s/element/e/value", "", 400, "invalid argument"}),
    [](const auto& info) { return info.param.name; });

// One New Session body, with the error code it should fail with, or empty if it should be taken,
// and the program it should pick, where "" means none.
struct Asked {
    const char* name;
    json body;
    std::string error;  // empty: taken
    std::string program;
};
void PrintTo(const Asked& a, std::ostream* os) { *os << a.name; }

class Capabilities : public ::testing::TestWithParam<Asked> {};

TEST_P(Capabilities, AreProcessedAsW3CSays) {
    const Asked& a = GetParam();
    // The result holds either the session's capabilities or a Failure.
    auto processed = ProcessCapabilities(a.body);
    if (a.error.empty()) {
        // The streamed message is evaluated only when the assertion fails, so std::get<Failure>
        // runs only when the variant holds a Failure.
        ASSERT_TRUE(std::holds_alternative<SessionCapabilities>(processed)) << std::get<Failure>(processed).message;
        // An unset program compares as "", so a case that expects no program needs none to be
        // chosen.
        EXPECT_EQ(std::get<SessionCapabilities>(processed).program.value_or(""), a.program);
    } else {
        ASSERT_TRUE(std::holds_alternative<Failure>(processed)) << "taken";
        // CodeOf turns the error enum into its W3C code string, e.g. "invalid argument".
        EXPECT_EQ(CodeOf(std::get<Failure>(processed).error), a.error) << std::get<Failure>(processed).message;
    }
}

// Builds {"capabilities": {"alwaysMatch": always, "firstMatch": first}}, leaving firstMatch out
// only when first is null. Caps(x) therefore has only alwaysMatch, while Caps(json::object(),
// json::object()) sends an empty object as firstMatch.
json Caps(json always, json first = nullptr) {
    json c = {{"alwaysMatch", std::move(always)}};
    if (!first.is_null()) c["firstMatch"] = std::move(first);
    return {{"capabilities", c}};
}

// The first firstMatch entry that matches after merging with alwaysMatch wins: "chrome" fails and
// "terminal-sim" is taken, with the program "Tarnell" from alwaysMatch. A key in both alwaysMatch
// and a firstMatch entry is invalid. An unprefixed unknown name and an unknown name under our
// prefix are invalid, while another vendor's prefixed name is passed over. An empty body is taken
// with no program.
INSTANTIATE_TEST_SUITE_P(
    Sets, Capabilities,
    ::testing::Values(
        Asked{"Ours", Caps({{"terminal-sim:program", "Velkin"}, {"terminal-sim:options", {"--refuse", "FIO1:"}}}), "", "Velkin"},
        Asked{"NothingAtAll", json::object(), "", ""},
        Asked{"StandardNamesAreTaken",
              Caps({{"browserName", "terminal-sim"}, {"platformName", "linux"}, {"pageLoadStrategy", "eager"},
                    {"timeouts", {{"implicit", 500}, {"script", nullptr}}}}),
              "", ""},
        Asked{"AnotherVendorsNameIsPassedOver", Caps({{"goog:chromeOptions", {{"args", json::array()}}}}), "", ""},
        Asked{"TheFirstFirstMatchThatMatches",
              Caps({{"terminal-sim:program", "Tarnell"}}, {{{"browserName", "chrome"}}, {{"browserName", "terminal-sim"}}}), "",
              "Tarnell"},
        Asked{"NoneMatches", Caps({{"browserName", "firefox"}}), "session not created", ""},
        Asked{"UnknownPlainName", Caps({{"colour", "blue"}}), "invalid argument", ""},
        Asked{"UnknownNameOfOurs", Caps({{"terminal-sim:colour", "blue"}}), "invalid argument", ""},
        Asked{"InBothAlwaysAndFirst", Caps({{"browserName", "terminal-sim"}}, {{{"browserName", "terminal-sim"}}}),
              "invalid argument", ""},
        Asked{"FirstMatchNotAList", Caps(json::object(), json::object()), "invalid argument", ""},
        Asked{"FirstMatchEmpty", Caps(json::object(), json::array()), "invalid argument", ""},
        Asked{"OptionsNotStrings", Caps({{"terminal-sim:options", {"--absent", 1}}}), "invalid argument", ""},
        Asked{"RealTimeNotABool", Caps({{"terminal-sim:realTime", "yes"}}), "invalid argument", ""},
        Asked{"NegativeTimeout", Caps({{"timeouts", {{"implicit", -1}}}}), "invalid argument", ""},
        Asked{"UnknownTimeout", Caps({{"timeouts", {{"later", 1}}}}), "invalid argument", ""},
        Asked{"CapabilitiesNotAnObject", json{{"capabilities", 7}}, "invalid argument", ""}),
    [](const auto& info) { return info.param.name; });

// The answer echoes the program and reports the standard default timeouts in milliseconds when
// none were asked for.
TEST(Capabilities, AreAnsweredWithOurName) {
    SessionCapabilities c;
    c.program = "Velkin";
    json answer = Answer(c);
    EXPECT_EQ(answer["browserName"], "terminal-sim");
    EXPECT_EQ(answer["terminal-sim:program"], "Velkin");
    EXPECT_EQ(answer["timeouts"], (json{{"script", 30000}, {"pageLoad", 300000}, {"implicit", 0}}));
}

}  // namespace
