// Expected sequences of transcript events, compared in order; a mismatch
// names the first event that differs and how. Events are named by their
// declared kinds (ev::CreateFileW, ev::stored); a name that no kind has, or
// a field its kind does not declare, fails the test where it is written.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "events.h"
#include "trace/events.h"
#include "trace/transcript.h"

namespace test {

using ce::trace::Event;
using ce::trace::Value;

// The platform's kinds and the terminal's, in one place for the tests.
namespace ev {
using namespace ce::trace::ev;
using namespace terminal::ev;
}  // namespace ev

// An event kind a test names: a declared one, or a name that must be one.
class Kind {
public:
    Kind(const ce::trace::EventKind& kind) : kind_(&kind) {}
    Kind(const char* name);
    const ce::trace::EventKind* get() const { return kind_; }

private:
    const ce::trace::EventKind* kind_;  // null: the name is no kind's
};

// An expected event: its kind and the fields that matter, by value.
struct Expect {
    Kind kind;
    std::vector<std::pair<std::string, Value>> fields;

    Expect(Kind k) : kind(k) {}
    Expect& Num(const std::string& k, int64_t v) { return Field(k, Value::Number(v)); }
    Expect& Bool(const std::string& k, bool v) { return Field(k, Value::Bool(v)); }
    Expect& Text(const std::string& k, std::u16string v) { return Field(k, Value::Text(std::move(v))); }
    Expect& Null(const std::string& k) { return Field(k, Value::Null()); }
    Expect& Hex(const std::string& k, std::vector<uint8_t> bytes) { return Field(k, Value::Bytes(bytes.data(), bytes.size())); }
    // Fails the test when the kind has no such field.
    Expect& Field(const std::string& k, Value v);
};

// Collects every event of the running terminal.
class Recorder : public ce::trace::Sink {
public:
    void Write(const Event& e) override { events.push_back(e); }
    std::vector<Event> events;
};

// The events of the given kinds, in order.
std::vector<Event> Only(const std::vector<Event>& events, const std::vector<Kind>& kinds);

// Success when `actual` holds exactly the expected events in order, each with
// at least the expected fields and values.
::testing::AssertionResult MatchesSequence(const std::vector<Event>& actual, const std::vector<Expect>& expected);

std::string Describe(const Event& e);

// Helpers for the calls the programs make.
std::vector<uint8_t> Bytes64(std::initializer_list<uint8_t> prefix);
std::vector<uint8_t> Bytes64(const std::string& prefix);

}  // namespace test
