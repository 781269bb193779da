// What a text terminal sends, taken apart without a terminal: each row feeds
// bytes in pieces as they might arrive and names the inputs that come out.
#include <gtest/gtest.h>

#include "console/input_decoder.h"
#include "text/utf.h"

namespace {

using namespace ce::console;

// Every key without a case here reads as "Other", so a row cannot tell apart the keys that fall to
// the default (for example F5 and Ctrl-Right's unmodified neighbours) from kKeyOther itself.
std::string KeyName(int key) {
    switch (key) {
        case kKeyTab: return "Tab";
        case kKeyBackTab: return "BackTab";
        case kKeyEnter: return "Enter";
        case kKeyEscape: return "Esc";
        case kKeySpace: return "Space";
        case kKeyBackspace: return "Backspace";
        case kKeyDelete: return "Delete";
        case kKeyHome: return "Home";
        case kKeyEnd: return "End";
        case kKeyLeft: return "Left";
        case kKeyRight: return "Right";
        case kKeyUp: return "Up";
        case kKeyDown: return "Down";
        case kKeyF1: return "F1";
        case kKeyF2: return "F2";
        case kKeyRedraw: return "Redraw";
        default: return "Other";
    }
}

// Text is turned from UTF-32 into UTF-8 so rows can be written as UTF-8 literals. Clicks show the
// zero-based cell the decoder reports. Any other kind prints "?", which matches no expected name,
// so a stray Timeout, End or Resize fails the row.
std::string Describe(const Input& in) {
    switch (in.kind) {
        case Input::Kind::Key: return KeyName(in.key);
        case Input::Kind::Text: return "Text(" + ce::text::Utf32ToUtf8(in.text) + ")";
        case Input::Kind::Click: return "Click(" + std::to_string(in.x) + "," + std::to_string(in.y) + ")";
        default: return "?";
    }
}

// One row of the table: the bytes in the pieces a terminal might deliver, and the names of the
// inputs expected from all of them, in order.
struct Case {
    std::string name;
    std::vector<std::string> pieces;  // fed one after another, inputs taken after each
    bool expire;                      // then nothing more comes in time
    std::vector<std::string> inputs;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Decoding : public ::testing::TestWithParam<Case> {};

// The inputs of all pieces land in one list, so a row checks their order and count but not which
// piece released each one.
TEST_P(Decoding, GivesTheseInputs) {
    const Case& c = GetParam();
    InputDecoder decoder;
    std::vector<std::string> got;
    // Next yields an empty optional once nothing complete is buffered; the loop drains everything
    // ready after each Feed.
    auto take = [&] {
        while (auto in = decoder.Next()) got.push_back(Describe(*in));
    };
    for (const auto& piece : c.pieces) {
        decoder.Feed(piece);
        take();
    }
    // Expire stands for the read timeout: a lone Esc, half a sequence or an unfinished paste is
    // only settled here. Without it such a row leaves bytes pending.
    if (c.expire) {
        decoder.Expire();
        take();
    }
    EXPECT_EQ(got, c.inputs);
    // Every row must end with the decoder empty, so a row whose bytes stop mid-sequence needs
    // expire set.
    EXPECT_FALSE(decoder.Pending()) << "nothing may be left over";
}

// The byte is kept apart from the literals because a hex escape takes every hex digit after it, so
// "\x1b" written straight before a letter from A to F would become another byte.
const std::string kEsc = "\x1b";

// Clicks trace like this. SGR "[<0;15;11M" is button 0 at one-based column 15, row 11, giving
// Click(14,10), and its release "m" gives nothing. X10 sends each value plus 32, so button byte 32
// is the left button and 33+14, 33+10 give the same cell. In "APasteInPieces" the end marker split
// as "[20" and "1~" is still found, and the "x" after it is separate text.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Decoding,
    ::testing::Values(
        Case{"PlainKeys", {"\t\r\n \x7f\x08"}, false, {"Tab", "Enter", "Enter", "Space", "Backspace", "Backspace"}},
        Case{"TypingArrivesAsText", {"ab cd"}, false, {"Text(ab)", "Space", "Text(cd)"}},
        Case{"F1InBothFormsAndCtrlLRedraws", {kEsc + "OP" + kEsc + "[11~\x0c"}, false, {"F1", "F1", "Redraw"}},
        Case{"F2InBothForms", {kEsc + "OQ" + kEsc + "[12~"}, false, {"F2", "F2"}},
        Case{"ACharacterSplitAcrossReadsWaitsForItsRest", {"\xe4\xb8", "\xad\xe6\x96\x87"}, false, {"Text(中文)"}},
        Case{"ALoneEscIsTheEscKeyOnceNothingFollows", {kEsc}, true, {"Esc"}},
        Case{"AnEscWhoseSequenceCompletesLaterIsNoEsc", {kEsc, "[", "A"}, false, {"Up"}},
        Case{"CursorKeysInBothModes",
             {kEsc + "[A" + kEsc + "[B" + kEsc + "[C" + kEsc + "[D" + kEsc + "OA" + kEsc + "OB" + kEsc + "OC" + kEsc + "OD"},
             false,
             {"Up", "Down", "Right", "Left", "Up", "Down", "Right", "Left"}},
        Case{"EditingKeys",
             {kEsc + "[H" + kEsc + "[F" + kEsc + "OH" + kEsc + "OF" + kEsc + "[1~" + kEsc + "[4~" + kEsc + "[3~" + kEsc + "[Z"},
             false,
             {"Home", "End", "Home", "End", "Home", "End", "Delete", "BackTab"}},
        Case{"ModifiedAndFunctionKeys", {kEsc + "[1;5C" + kEsc + "[15~" + kEsc + "[24~"}, false, {"Right", "Other", "Other"}},
        Case{"APasteIsOneTextWhateverItHolds", {kEsc + "[200~粘贴的 ID\t42" + kEsc + "[201~"}, false, {"Text(粘贴的 ID\t42)"}},
        Case{"APasteInPieces", {kEsc + "[200~粘", "贴 I", "D" + kEsc + "[20", "1~x"}, false, {"Text(粘贴 ID)", "Text(x)"}},
        Case{"AnEmptyPasteIsNothing", {kEsc + "[200~" + kEsc + "[201~"}, false, {}},
        Case{"APasteThatNeverEndsIsTakenAsItCame", {kEsc + "[200~half"}, true, {"Text(half)"}},
        Case{"ALeftClickInSgrForm", {kEsc + "[<0;15;11M" + kEsc + "[<0;15;11m"}, false, {"Click(14,10)"}},
        Case{"OtherButtonsAndTheWheelAreNoClick", {kEsc + "[<2;1;1M" + kEsc + "[<64;3;3M" + kEsc + "[<32;4;4M"}, false, {}},
        Case{"ALeftClickInX10Form", {kEsc + "[M" + std::string(1, 32) + std::string(1, 33 + 14) + std::string(1, 33 + 10)},
             false,
             {"Click(14,10)"}},
        Case{"AltWithAKeyAndControlsAreOther", {kEsc + "x\x01"}, false, {"Other", "Other"}},
        // A byte that starts no character is one U+FFFD, as in a paste, and
        // what follows it is read afresh.
        Case{"ABytesThatIsNotUtf8IsOneReplacement", {"a\xff" "b"}, false, {"Text(a\xef\xbf\xbd" "b)"}},
        Case{"ABadLeadEatsNothingAfterIt", {"Caf\xe9 Bar"}, false, {"Text(Caf\xef\xbf\xbd)", "Space", "Text(Bar)"}},
        Case{"AnOverlongFormIsReplacementsByteByByte", {"\xc0\xafx"}, false, {"Text(\xef\xbf\xbd\xef\xbf\xbdx)"}},
        Case{"C1ControlsAreNotTyped", {"\xc2\x85"}, false, {"Other"}},
        Case{"HalfASequenceThatNeverEndsIsOther", {kEsc + "[1;"}, true, {"Other"}},
        Case{"HalfACharacterThatNeverEndsIsReplacements", {"\xe4\xb8"}, true, {"Text(\xef\xbf\xbd\xef\xbf\xbd)"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
