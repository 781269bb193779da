/*
 * Builds expected event sequences and checks recorded events against them. Kind turns a name into
 * a declared kind and fails the test when there is none. Expect gathers field expectations and
 * checks each field name against its kind. Only filters recorded events down to chosen kinds.
 * MatchesSequence walks both lists together, compares kinds by pointer and fields by their JSON
 * text, and reports the first difference.
 */
#include "support/sequence.h"

namespace test {

namespace {

const ce::trace::EventKind* Known(std::string_view name) {
    terminal::DeclareEvents();
    return ce::trace::FindKind(name);
}

std::string NameOf(const Kind& kind) { return kind.get() ? std::string(kind.get()->name) : "(unknown)"; }

std::string DescribeExpect(const Expect& x) {
    std::string out = NameOf(x.kind) + " {";
    for (size_t i = 0; i < x.fields.size(); ++i)
        out += (i ? ", " : "") + x.fields[i].first + ": " + ce::trace::ToJson(x.fields[i].second);
    return out + "}";
}

}  // namespace

Kind::Kind(const char* name) : kind_(Known(name)) {
    if (!kind_) ADD_FAILURE() << "no event is called \"" << name << "\"";
}

Expect& Expect::Field(const std::string& k, Value v) {
    if (kind.get() && kind.get()->Field(k).empty())
        ADD_FAILURE() << "the event " << kind.get()->name << " has no field \"" << k << "\"";
    fields.emplace_back(k, std::move(v));
    return *this;
}

// Recorded order is kept. The break adds each event once, even when its kind is listed twice.
std::vector<Event> Only(const std::vector<Event>& events, const std::vector<Kind>& kinds) {
    std::vector<Event> out;
    for (const auto& e : events)
        for (const Kind& kind : kinds)
            if (kind.get() == e.kind) {
                out.push_back(e);
                break;
            }
    return out;
}

std::string Describe(const Event& e) { return ce::trace::ToJson(e); }

::testing::AssertionResult MatchesSequence(const std::vector<Event>& actual, const std::vector<Expect>& expected) {
    // Only the fields an Expect lists are checked, and the event's other fields are ignored.
    // Comparing ToJson text checks numbers, text and bytes in the form the transcript prints them.
    for (size_t i = 0; i < expected.size(); ++i) {
        if (!expected[i].kind.get())
            return ::testing::AssertionFailure() << "event #" << i << ": the expected event has no known kind";
        if (i >= actual.size())
            return ::testing::AssertionFailure()
                   << "event #" << i << ": expected " << DescribeExpect(expected[i]) << " but the run ended after "
                   << actual.size() << " events";
        const Event& got = actual[i];
        if (got.kind != expected[i].kind.get())
            return ::testing::AssertionFailure() << "event #" << i << ": expected " << DescribeExpect(expected[i])
                                                 << "\n  but got " << Describe(got);
        for (const auto& [key, value] : expected[i].fields) {
            const Value* v = got.Find(key);
            std::string want = ce::trace::ToJson(value);
            std::string have = v ? ce::trace::ToJson(*v) : "(missing)";
            if (want != have)
                return ::testing::AssertionFailure() << "event #" << i << " (" << got.name() << "): field " << key
                                                     << " is " << have << ", expected " << want << "\n  event: "
                                                     << Describe(got);
        }
    }
    // Once every expected event has matched, any extra event fails. With 3 expected and 4 actual,
    // the report reads "event #3: expected the end" followed by the fourth event.
    if (actual.size() > expected.size())
        return ::testing::AssertionFailure() << "event #" << expected.size() << ": expected the end, but got "
                                             << Describe(actual[expected.size()]);
    return ::testing::AssertionSuccess();
}

// The prefix is zero-padded to 64 bytes, and a longer prefix is cut to 64. Bytes64("SIM00001")
// gives 8 ASCII bytes followed by 56 zeros.
std::vector<uint8_t> Bytes64(std::initializer_list<uint8_t> prefix) {
    std::vector<uint8_t> out(prefix);
    out.resize(64, 0);
    return out;
}

std::vector<uint8_t> Bytes64(const std::string& prefix) {
    std::vector<uint8_t> out(prefix.begin(), prefix.end());
    out.resize(64, 0);
    return out;
}

}  // namespace test
