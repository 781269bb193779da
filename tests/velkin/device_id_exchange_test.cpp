// The device-ID operations against each behaviour of the identity driver:
// the exact calls, and the handle closed once on every path that opened it.
#include <gtest/gtest.h>

#include "DeviceIdExchange.h"
#include "support/terminal_fixture.h"

namespace test {
namespace {

// H is the first handle the fixture gives out; kInvalid is what OpenFio records when no identity
// driver answers.
const int64_t H = TerminalFixture::kFirstHandle;
const int64_t kInvalid = -1;

// calls is the exact kernel call sequence expected. Only one of readResult and writeResult is
// checked, chosen by write.
struct ExchangeCase {
    std::string name;
    Driver driver;
    bool write;              // WriteDeviceId with `text`, else ReadDeviceId
    std::u16string text;
    std::vector<Expect> calls;
    std::u16string readResult;  // for reads
    BOOL writeResult;           // for writes
};
void PrintTo(const ExchangeCase& c, std::ostream* os) { *os << c.name; }

class DeviceIdExchangeTest : public TerminalFixture, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(DeviceIdExchangeTest, MakesExactlyTheseCalls) {
    const ExchangeCase& c = GetParam();
    // Every case starts with the driver holding "SIM00001".
    PlugIdentity(c.driver, Bytes64("SIM00001"));
    if (c.write) {
        // The length is passed explicitly, so the 65-unit text and any zero units reach the
        // CString intact.
        EXPECT_EQ(WriteDeviceId(CString(c.text.c_str(), static_cast<int>(c.text.size()))), c.writeResult);
    } else {
        CString id = ReadDeviceId();
        // Comparing with GetLength counts the zero padding, so a successful read must return all
        // 64 units.
        EXPECT_EQ(std::u16string(static_cast<LPCTSTR>(id), id.GetLength()), c.readResult);
    }
    EXPECT_TRUE(MatchesSequence(KernelCalls(), c.calls));
    // Every path that opened the driver must close it exactly once.
    EXPECT_EQ(sys->handles.OpenCount(), 0u) << "a handle was left open";
}

// The ID widened unit by unit and padded with zero units to 64, which is what a successful read
// returns.
std::u16string ReadOf(const std::string& ascii) {
    std::u16string text(ascii.begin(), ascii.end());
    text.resize(64, u'\0');
    return text;
}

// One unit more than the 64-byte field holds.
const std::u16string k65(65, u'A');

// A refused or absent read returns "00". A 65-unit write still opens and closes but sends no
// request, and with no driver nothing is closed because nothing was opened.
INSTANTIATE_TEST_SUITE_P(
    EachDriverBehaviour, DeviceIdExchangeTest,
    ::testing::Values(
        ExchangeCase{"ReadAccepting", Driver::Accepting, false, u"",
                     {OpenFio(H), GetRequest(H, Bytes64("SIM00001"), 1), Close(H)}, ReadOf("SIM00001"), 0},
        // The get buffer is cleared first: a refused request leaves zeros, not stack bytes.
        ExchangeCase{"ReadRefusing", Driver::Refusing, false, u"",
                     {OpenFio(H), GetRequest(H, Bytes64(""), 0), Close(H)}, u"00", 0},
        ExchangeCase{"ReadAbsent", Driver::Absent, false, u"", {OpenFio(kInvalid)}, u"00", 0},
        ExchangeCase{"WriteAccepting", Driver::Accepting, true, u"NEW-7",
                     {OpenFio(H), PutRequest(H, Bytes64("NEW-7"), 1), Close(H)}, u"", TRUE},
        ExchangeCase{"WriteRefusing", Driver::Refusing, true, u"NEW-7",
                     {OpenFio(H), PutRequest(H, Bytes64("NEW-7"), 0), Close(H)}, u"", FALSE},
        ExchangeCase{"WriteAbsent", Driver::Absent, true, u"NEW-7", {OpenFio(kInvalid)}, u"", FALSE},
        ExchangeCase{"WriteEmptySendsZeros", Driver::Accepting, true, u"",
                     {OpenFio(H), PutRequest(H, Bytes64(""), 1), Close(H)}, u"", TRUE},
        ExchangeCase{"Write65UnitsSendsNothing", Driver::Accepting, true, k65, {OpenFio(H), Close(H)}, u"", FALSE},
        ExchangeCase{"Write65UnitsAbsent", Driver::Absent, true, k65, {OpenFio(kInvalid)}, u"", FALSE}),
    [](const auto& info) { return info.param.name; });

using DeviceIdDebugTest = TerminalFixture;

// The log holds one get request, then 64 debug writes, then the close: 1 + 64 + 1 = 66 events.
TEST_F(DeviceIdDebugTest, ReadWritesEachOfThe64BytesToTheDebugOutputAfterTheRequest) {
    PlugIdentity(Driver::Accepting, Bytes64({0x41, 0x42, 0x00, 0xC3, 0xFF}));
    ReadDeviceId();
    auto events = Only(recorder->events, {ev::DeviceIoControl, ev::debug, ev::CloseHandle});
    ASSERT_EQ(events.size(), 66u);
    EXPECT_EQ(events.front().kind, &ev::DeviceIoControl);
    EXPECT_EQ(events.back().kind, &ev::CloseHandle);
    // Each byte appears as the character of the same value, so 0xC3 shows as U+00C3, not decoded
    // through a code page.
    std::u16string expected = {u'A', u'B', 0, 0xC3, 0xFF};
    expected.resize(64, 0);
    EXPECT_EQ(sys->debug.All(), expected) << "one character per byte, by the byte's value";
}

TEST_F(DeviceIdDebugTest, AFailedReadWritesNothingToTheDebugOutput) {
    // A refused read writes no debug characters at all, not even the zeroed buffer.
    PlugIdentity(Driver::Refusing);
    ReadDeviceId();
    EXPECT_TRUE(sys->debug.All().empty());
}

// Whatever becomes of the write (taken, too long, a character the code page
// lacks, no driver), the dialog's text is left as it was, zero units and all.
struct KeptText {
    std::string name;
    Driver driver;
    std::u16string text;
    BOOL result;
};
void PrintTo(const KeptText& c, std::ostream* os) { *os << c.name; }

class WriteKeepsTheText : public TerminalFixture, public ::testing::WithParamInterface<KeptText> {};

// The text is read back with GetLength after the write, so "KEEP\0ME" must keep its zero unit and
// its tail.
TEST_P(WriteKeepsTheText, WhateverTheOutcome) {
    const KeptText& c = GetParam();
    PlugIdentity(c.driver);
    CString text(c.text.c_str(), static_cast<int>(c.text.size()));
    EXPECT_EQ(WriteDeviceId(text), c.result);
    EXPECT_EQ(std::u16string(static_cast<LPCTSTR>(text), text.GetLength()), c.text);
}

// NotInTheCodePage mixes é, € and a surrogate pair (U+1F600), and must be refused as a whole.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, WriteKeepsTheText,
    ::testing::Values(KeptText{"Taken", Driver::Accepting, std::u16string(u"KEEP\0ME", 7), TRUE},
                      KeptText{"TooLong", Driver::Accepting, std::u16string(65, u'L'), FALSE},
                      KeptText{"NotInTheCodePage", Driver::Accepting, u"\u00e9\u20ac\U0001F600", FALSE},
                      KeptText{"NoDriver", Driver::Absent, u"KEEP ME", FALSE}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace test
