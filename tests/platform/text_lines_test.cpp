// Text broken into lines as DrawText's word break does, with advances made
// up to show each rule: every character 10 pixels, an ideograph 20, lines
// 100 wide, tab stops every 40.
#include <gtest/gtest.h>

#include "text/utf.h"
#include "wm/text_lines.h"

namespace {

struct Case {
    std::u32string text;
    std::vector<ce::TextLine> lines;
};

std::string Show(const std::vector<ce::TextLine>& lines) {
    std::string out;
    for (const auto& line : lines)
        out += "[" + ce::text::Utf32ToUtf8(line.text) + "] " + std::to_string(line.width) + " at " + std::to_string(line.start) + "; ";
    return out;
}

TEST(TextLines, BreakAsDrawTextBreaksWords) {
    ce::LineBreaking how{100, 40, [](char32_t c) { return c >= 0x4E00 && c <= 0x9FFF ? 20 : 10; }};
    const Case cases[] = {
        {U"", {}},
        {U"one\n", {{U"one", 30, 0}}},
        {U"one\n\ntwo", {{U"one", 30, 0}, {U"", 0, 4}, {U"two", 30, 5}}},
        {U"a\rb", {{U"a", 10, 0}, {U"b", 10, 2}}},
        {U"a\r\nb", {{U"a", 10, 0}, {U"b", 10, 3}}},
        {U"aaaa bbbb", {{U"aaaa bbbb", 90, 0}}},
        // The space where the line breaks counts while it fits...
        {U"aaaa bbbbbb", {{U"aaaa ", 50, 0}, {U"bbbbbb", 60, 5}}},
        {U"aaaaaaaaa    bb", {{U"aaaaaaaaa ", 100, 0}, {U"bb", 20, 13}}},
        // ... and is dropped where it doesn't.
        {U"aaaaaaaaaa bb", {{U"aaaaaaaaaa", 100, 0}, {U"bb", 20, 11}}},
        // A word wider than the line stays whole.
        {U"aaaaaaaaaaaa bb", {{U"aaaaaaaaaaaa", 120, 0}, {U"bb", 20, 13}}},
        {U"bb aaaaaaaaaaaa", {{U"bb ", 30, 0}, {U"aaaaaaaaaaaa", 120, 3}}},
        // After a hyphen, and around ideographs.
        {U"aaaaaa-bbbbbb", {{U"aaaaaa-", 70, 0}, {U"bbbbbb", 60, 7}}},
        {U"设设设设设设", {{U"设设设设设", 100, 0}, {U"设", 20, 5}}},
        {U"ab设设设设设", {{U"ab设设设设", 100, 0}, {U"设", 20, 6}}},
        {U"设设设设abc", {{U"设设设设", 80, 0}, {U"abc", 30, 4}}},
        // A tab goes on to the next stop.
        {U"a\tb", {{U"a\tb", 50, 0}}},
        {U"\t\t\tb", {{U"\t\t\tb", 130, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(ce::BreakIntoLines(c.text, how)), Show(c.lines)) << ce::text::Utf32ToUtf8(c.text);
}

}  // namespace
