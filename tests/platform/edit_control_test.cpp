// What a key does to a single-line edit box: a table of the box's text,
// selection and limit before, the key, and the text and caret after.
#include <gtest/gtest.h>

#include <optional>

#include "wm/edit_control.h"

namespace test {
namespace {

using ce::DialogKey;

struct EditCase {
    std::string name;
    std::u16string text;
    size_t anchor, caret;  // the selection before
    std::optional<DialogKey> key;  // none: `typed` is typed or pasted at once
    std::u16string typed;          // a Char key's character, or the text typed
    std::optional<std::u16string> after;  // the new text, when it changes
    size_t caretAfter;
    // Rows that give only the first nine values keep this default; the rows that set it use 3 or
    // 5, near the text's length, to test a full box.
    size_t limit = 30000;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditKeys, LeaveThisTextAndCaret) {
    const EditCase& c = GetParam();
    ce::Window box;
    box.kind = ce::WindowKind::Edit;
    box.text = c.text;
    box.anchor = c.anchor;
    box.caret = c.caret;
    box.textLimit = c.limit;
    // With a key, Key gets it and `typed` as its character; without one, Type inserts all of
    // `typed` at once. Either returns the new text only when the text changed, else nullopt, so
    // the optionals are compared whole.
    auto changed = c.key ? ce::edit::Key(box, *c.key, c.typed) : ce::edit::Type(box, c.typed);
    EXPECT_EQ(changed, c.after);
    EXPECT_EQ(box.caret, c.caretAfter);
    EXPECT_EQ(box.anchor, box.caret) << "every key leaves no selection";
}

// Lets rows check that keys step over and cut both units of a pair at once, and that the limit
// never splits one: in TypingNeverLeavesHalfAPair, limit 5 leaves room after ABCD for one unit
// only, so the pair is dropped and the text stays ABCD.
const std::u16string kSmile = u"\U0001F600";  // two UTF-16 units

// Each row gives name, text, anchor, caret, key, typed, text after, caret after and optionally the
// limit; in TypingStopsAtTheLimit, DEFG typed after ABC under limit 5 leaves room for only DE, so
// the caret ends at 5.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeys,
    ::testing::Values(
        EditCase{"ACharacterReplacesTheSelection", u"SIM00001", 0, 8, DialogKey::Char, u"X", u"X", 1},
        EditCase{"BackspaceTakesTheSelection", u"SIM00001", 0, 8, DialogKey::Backspace, u"", u"", 0},
        EditCase{"DeleteTakesTheSelection", u"SIM00001", 3, 5, DialogKey::Delete, u"", u"SIM001", 3},
        EditCase{"LeftStepsBackFromTheCaretsEnd", u"SIM00001", 0, 8, DialogKey::Left, u"", std::nullopt, 7},
        EditCase{"RightAtTheEndStaysThere", u"SIM00001", 0, 8, DialogKey::Right, u"", std::nullopt, 8},
        EditCase{"UpAndDownActAsLeftAndRight", u"ABC", 1, 1, DialogKey::Up, u"", std::nullopt, 0},
        EditCase{"HomeAndEnd", u"ABC", 1, 1, DialogKey::End, u"", std::nullopt, 3},
        EditCase{"BackspaceAtTheStartChangesNothing", u"ABC", 0, 0, DialogKey::Backspace, u"", std::nullopt, 0},
        EditCase{"DeleteAtTheEndChangesNothing", u"ABC", 3, 3, DialogKey::Delete, u"", std::nullopt, 3},
        EditCase{"SpaceTypesASpace", u"AB", 1, 1, DialogKey::Space, u"", u"A B", 2},
        EditCase{"BackspaceTakesAWholeSurrogatePair", u"A" + kSmile, 3, 3, DialogKey::Backspace, u"", u"A", 1},
        EditCase{"LeftStepsOverAWholeSurrogatePair", u"A" + kSmile, 3, 3, DialogKey::Left, u"", std::nullopt, 1},
        EditCase{"DeleteTakesAWholeSurrogatePair", kSmile + u"B", 0, 0, DialogKey::Delete, u"", u"B", 0},
        EditCase{"TypingStopsAtTheLimit", u"ABC", 3, 3, std::nullopt, u"DEFG", u"ABCDE", 5, 5},
        EditCase{"TypingNeverLeavesHalfAPair", u"ABC", 3, 3, std::nullopt, u"D" + kSmile, u"ABCD", 4, 5},
        EditCase{"AFullBoxTakesNothing", u"ABC", 3, 3, DialogKey::Char, u"D", std::nullopt, 3, 3},
        EditCase{"AFullBoxStillTakesAReplacement", u"ABC", 0, 3, DialogKey::Char, u"D", u"D", 1, 3},
        EditCase{"APasteLosesItsLineBreaks", u"", 0, 0, std::nullopt, u"ID\r\n42\t", u"ID42", 4}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace test
