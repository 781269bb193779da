// wine-bridge's answers to requests out of shape: each is one "bad" line
// naming the verb and what is wrong, and nothing of it is carried out.
#include <gtest/gtest.h>

#include "process/process.h"
#include "support/sequence.h"
#include "wine/bridge_requests.h"

namespace {

struct Asked {
    std::string line;
    std::string answer;
};
void PrintTo(const Asked& c, std::ostream* os) { *os << c.line; }

class BridgeRequest : public ::testing::TestWithParam<Asked> {};

// Everything the kernel records while a request is served.
std::vector<test::Event> Served(const std::string& line, std::string& answer) {
    // Each request starts from a fresh process, so no earlier case's kernel state leaks in. The
    // recorder is attached after the reset, so it holds only what this one request causes.
    ce::Process::Reset();
    auto recorder = std::make_shared<test::Recorder>();
    ce::Kernel::Get().transcript.Attach(recorder);
    terminal::wine::Session session;  // no script: no player to reach
    // The answer comes back through the out parameter because the return value carries the
    // recorded events.
    answer = terminal::wine::Serve(line, session);
    return recorder->events;
}

TEST_P(BridgeRequest, OutOfShapeIsAnsweredBadAndNotCarriedOut) {
    std::string answer;
    // An empty list of events is how the test shows that a refused request was not carried out.
    EXPECT_TRUE(Served(GetParam().line, answer).empty()) << "nothing was done";
    EXPECT_EQ(answer, GetParam().answer);
}

// Word counts leave out the verb: "CloseHandle" alone has 0 words. "004" has an odd count of hex
// digits, so it is not text in hex. "12345678901234567890" is larger than a 64-bit number can
// hold. A control word has an id, a hex class and four numbers; it is malformed with three
// numbers, an odd-length class or a non-numeric id. An empty line or an unknown verb gets a plain
// "unknown" that names no verb.
INSTANTIATE_TEST_SUITE_P(
    Lines, BridgeRequest,
    ::testing::Values(Asked{"CreateFileW 0046 0", "bad CreateFileW: 2 words where it takes 5"},
                      Asked{"CreateFileW 004 0 0 3 0", "bad CreateFileW: word 1 is not a text in hex, or -"},
                      Asked{"DeviceIoControl x 1 - - 1", "bad DeviceIoControl: word 1 is not a number"},
                      Asked{"DeviceIoControl 64 1 zz - 1", "bad DeviceIoControl: word 3 is not bytes in hex, or -"},
                      Asked{"DeviceIoControl 64 1 - -", "bad DeviceIoControl: 4 words where it takes 5"},
                      Asked{"KernelIoControl 16858880 00000000 - 0 7", "bad KernelIoControl: 5 words where it takes 4"},
                      Asked{"CloseHandle", "bad CloseHandle: 0 words where it takes 1"},
                      Asked{"CloseHandle 12345678901234567890", "bad CloseHandle: word 1 is not a number"},
                      Asked{"Sleep 10 20", "bad Sleep: 2 words where it takes 1"},
                      Asked{"event", "bad event: no event of a known kind"},
                      Asked{"event nonsense id=n1", "bad event: no event of a known kind"},
                      Asked{"next dialog 102 - -", "bad next: 4 words where it takes 5 or more"},
                      Asked{"next dialog 102 - - - 1000:e", "bad next: a control's word is malformed"},
                      Asked{"shot 240 320 xyz", "bad shot: word 3 is not bytes in hex, or -"},
                      Asked{"layout dialog 102 0 0 201 171 3 22 198", "bad layout: 9 words where it takes 10 or more"},
                      Asked{"layout dialog 102 0 0 201 171 3 22 198 168 1000:0045:75,50,191", "bad layout: a control's word is malformed"},
                      Asked{"layout dialog 102 0 0 201 171 3 22 198 168 1000:004:75,50,191,73", "bad layout: a control's word is malformed"},
                      Asked{"layout dialog 102 0 0 201 171 3 22 198 168 x:0045:75,50,191,73", "bad layout: a control's word is malformed"},
                      Asked{"layout window 102 0 0 201 171 3 22 198 168", "bad layout: what is laid out is dialog or box"},
                      Asked{"layout box 102 0 0 201 171 3 22 198 168", "bad layout: a dialog has a template and a box none"},
                      Asked{"layout dialog - 0 0 201 171 3 22 198 168", "bad layout: a dialog has a template and a box none"},
                      Asked{"frobnicate 1", "unknown"}, Asked{"", "unknown"}));

// A dialog's and a box's layout under Win32 are recorded as the host
// records its own.
TEST(BridgeRequest, ALayoutIsRecordedAsTheHostsIs) {
    // Each case pairs a request with the tail of the JSON its single event should produce.
    struct Case {
        std::string request, recorded;
    };
    for (const Case& c : {
             // A control id may be negative (-1). A box takes "-" for its template and may have
             // negative coordinates. As the expected JSON shows, each control's hex class word is
             // recorded as decoded text.
             Case{"layout dialog 102 0 0 201 171 3 22 198 168 1000:0045006400690074:75,50,191,73 -1:0053:1,2,3,4",
                  "\"what\":\"dialog\",\"id\":102,\"window\":[0,0,201,171],\"client\":[3,22,198,168],"
                  "\"controls\":[{\"id\":1000,\"class\":\"Edit\",\"rect\":[75,50,191,73]},{\"id\":-1,\"class\":\"S\",\"rect\":[1,2,3,4]}]}"},
             Case{"layout box - -9 105 249 214 -6 127 246 211 1:0042:101,48,157,76",
                  "\"what\":\"box\",\"window\":[-9,105,249,214],\"client\":[-6,127,246,211],"
                  "\"controls\":[{\"id\":1,\"class\":\"B\",\"rect\":[101,48,157,76]}]}"},
         }) {
        std::string answer;
        auto events = Served(c.request, answer);
        EXPECT_EQ(answer, "ok") << c.request;
        // A layout request records exactly one event; more or fewer fails here before the JSON is
        // read.
        ASSERT_EQ(events.size(), 1u) << c.request;
        std::string json = ce::trace::ToJson(events[0]);
        // Cutting at "ev" drops whatever fields ToJson writes ahead of it, so only the kind and
        // the layout fields are compared, up to the closing brace.
        EXPECT_EQ(json.substr(json.find("\"ev\"")), "\"ev\":\"layout\"," + c.recorded) << c.request;
    }
}

// An event the framework sends is recorded; one without the fields a
// setText needs is recorded as it came, and reaches no player.
TEST(BridgeRequest, AnEventIsRecordedWithTheFieldsItCarries) {
    std::string answer;
    // The text field is the letter t followed by hex, and it is recorded decoded. No player is
    // reached because the session has no script.
    auto events = Served("event setText text=t0041", answer);
    EXPECT_EQ(answer, "ok");
    EXPECT_TRUE(test::MatchesSequence(events, {test::Expect(test::ev::setText).Text("text", u"A")}));
}

}  // namespace
