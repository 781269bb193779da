// The transcript's events: the JSON form of each kind of value, and the
// declarations every event goes by: a field its kind does not declare stops
// the emitter, a name no kind has fails the test that writes it, and a
// board's own kinds are told in the readable account by their own lines.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/sequence.h"
#include "trace/event.h"
#include "trace/narration_sink.h"
#include "trace/transcript.h"
#include <windows.h>

namespace {

using ce::trace::Event;
using ce::trace::EventKind;

constinit const EventKind kProbe{"probe", "text bytes none null invalid code flag"};

TEST(TranscriptJson, WritesEachKindOfValue) {
    const uint8_t bytes[] = {0x00, 0xAB, 0x7F};
    std::u16string text = {u'A', 0, u'"', u'\\', u'\n', u'中', 0xD83D, 0xDE00, 0xDC00};
    Event e(kProbe);
    e.t = 1500;
    e.Text("text", text)
        .Hex("bytes", bytes, 3)
        .Hex("none", nullptr, 0)
        .Handle("null", nullptr)
        .Handle("invalid", INVALID_HANDLE_VALUE)
        .Num("code", 0xF0072120)
        .Bool("flag", true);
    EXPECT_EQ(ToJson(e),
              "{\"t\":1500,\"ev\":\"probe\",\"text\":\"A\\u0000\\\"\\\\\\n中😀\\udc00\",\"bytes\":\"00ab7f\","
              "\"none\":null,\"null\":0,\"invalid\":-1,\"code\":4026999072,\"flag\":true}");
}

TEST(TranscriptKinds, AFieldTheKindDoesNotDeclareStopsTheEmitter) {
    EXPECT_DEATH(Event(ce::trace::ev::CreateFileW).Num("handel", 4), "the event CreateFileW has no field handel");
}

TEST(TranscriptKinds, KindsAreFoundByNameOnceDeclared) {
    EXPECT_EQ(ce::trace::FindKind("CreateFileW"), &ce::trace::ev::CreateFileW);
    EXPECT_EQ(ce::trace::FindKind("probe"), nullptr);
    ce::trace::Declare(kProbe);
    ce::trace::Declare(kProbe);
    EXPECT_EQ(ce::trace::FindKind("probe"), &kProbe);
}

TEST(TranscriptKinds, TestHelpersFailOnANameNoEventHas) {
    std::vector<Event> events = {Event(ce::trace::ev::dismiss)};
    EXPECT_NONFATAL_FAILURE(test::Only(events, {"dismis"}), "no event is called \"dismis\"");
    EXPECT_NONFATAL_FAILURE(test::Expect("endDialg"), "no event is called \"endDialg\"");
    EXPECT_NONFATAL_FAILURE(test::Expect(test::ev::endDialog).Num("reslt", 1), "the event endDialog has no field \"reslt\"");
    EXPECT_EQ(test::Only(events, {"dismiss"}).size(), 1u) << "a known name is as good as its kind";
}

TEST(TranscriptKinds, ABoardsKindIsToldByItsOwnLine) {
    static constinit const EventKind kBeep{"beep", "tone", [](const Event& e) {
        return "the terminal beeps at " + std::to_string(e.Find("tone")->number) + " Hz";
    }};
    EXPECT_EQ(ce::trace::NarrationSink::Line(Event(kBeep).Num("tone", 440)), "the terminal beeps at 440 Hz");
    EXPECT_EQ(ce::trace::NarrationSink::Line(Event(test::ev::stored).Utf8("device", "GPR1:").Utf8("power", "on")),
              "\"GPR1:\" switches the power on");
    EXPECT_EQ(ce::trace::NarrationSink::Line(Event(test::ev::wake)), "") << "a kind without a line is not told";
}

// A start-up that may yet be refused records into a held transcript: its
// events reach only the sinks attached by the time it is released.
TEST(TranscriptHold, KeepsEventsUntilReleasedToTheSinksThen) {
    int64_t now = 7;
    ce::trace::Transcript transcript([&] { return now; });
    transcript.Hold();
    transcript.Emit(Event(kProbe).Num("code", 1));
    auto recorder = std::make_shared<test::Recorder>();
    transcript.Attach(recorder);
    EXPECT_TRUE(recorder->events.empty()) << "nothing is written while held";
    now = 9;
    transcript.Release();
    transcript.Emit(Event(kProbe).Num("code", 2));
    ASSERT_EQ(recorder->events.size(), 2u);
    EXPECT_EQ(recorder->events[0].t, 7) << "an event keeps the time it happened at";
    EXPECT_EQ(recorder->events[1].t, 9);
}

}  // namespace
