// Message boxes laid out as MessageBox lays them out, held against a table
// measured under Wine with the terminal's prefix (the same under code pages
// 936 and 1252): the window on the screen, and the icon, button and text in
// client pixels.
#include <gtest/gtest.h>

#include <string>

#include "wm/font_advances.h"
#include "wm/layout_event.h"
#include "wm/message_box_pixels.h"

namespace {

std::string Show(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

std::u16string Repeated(std::u16string_view piece, int times) {
    std::u16string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

struct Measured {
    std::string name;
    std::u16string text;
    UINT type;
    RECT window, icon, button, text_;  // icon 0,0,0,0: none
};

constexpr UINT kExclamation = MB_OK | MB_ICONEXCLAMATION;
const RECT kNone{};

class BoxInPixels : public ::testing::TestWithParam<Measured> {};

TEST_P(BoxInPixels, IsWhereWinePutsIt) {
    const Measured& m = GetParam();
    for (UINT codePage : {936u, 1252u}) {
        ce::MessageBoxPixels box = ce::MessageBoxInPixels(m.text, m.type, codePage);
        SCOPED_TRACE("under code page " + std::to_string(codePage));
        EXPECT_EQ(Show(box.window), Show(m.window)) << "the window";
        // The client area is the window's less its frame and caption.
        EXPECT_EQ(Show(box.client), Show(RECT{m.window.left + 3, m.window.top + 22, m.window.right - 3, m.window.bottom - 3}));
        EXPECT_EQ(box.icon ? Show(*box.icon) : "none", m.icon.right ? Show(m.icon) : "none") << "the icon";
        EXPECT_EQ(Show(box.button), Show(m.button)) << "the button";
        EXPECT_EQ(Show(box.text), Show(m.text_)) << "the text";
    }
}

const std::u16string kLong =
    u"A much longer message that will certainly need to wrap onto several lines in the box because it is long";

INSTANTIATE_TEST_SUITE_P(
    MeasuredUnderWine, BoxInPixels,
    ::testing::Values(
        // The programs' own boxes: the framework adds the exclamation icon.
        Measured{"VelkinsRefusedWrite", u"设置设备ID失败！", kExclamation, {32, 105, 208, 214}, {14, 8, 46, 40}, {60, 48, 116, 76}, {60, 17, 156, 31}},
        Measured{"PowerDownRefused", u"Power Down Fail!!!", kExclamation, {31, 105, 209, 214}, {14, 8, 46, 40}, {61, 48, 117, 76}, {60, 17, 158, 31}},
        Measured{"GprsRefused", u"GPRS On Failed!", kExclamation, {38, 105, 202, 214}, {14, 8, 46, 40}, {54, 48, 110, 76}, {60, 17, 144, 31}},
        // Wider than the screen, it is still centred on it.
        Measured{"GprsAbsent", u"GPRS ON Failed: CreateFile Failed!", MB_ICONASTERISK, {-9, 105, 249, 214}, {14, 8, 46, 40}, {101, 48, 157, 76}, {60, 17, 238, 31}},
        // No icon: the text at the left margin.
        Measured{"NoIcon", u"Power Down Fail!!!", MB_OK, {54, 114, 186, 205}, kNone, {38, 30, 94, 58}, {14, 8, 112, 22}},
        // The narrowest box: the text's control takes the room.
        Measured{"Narrowest", u"x", kExclamation, {64, 105, 176, 214}, {14, 8, 46, 40}, {28, 48, 84, 76}, {60, 17, 92, 31}},
        Measured{"NarrowestNoIcon", u"x", MB_OK, {64, 114, 176, 205}, kNone, {28, 30, 84, 58}, {14, 8, 92, 22}},
        Measured{"Empty", u"", kExclamation, {64, 105, 176, 214}, {14, 8, 46, 40}, {28, 48, 84, 76}, {60, 24, 92, 24}},
        // Lines: the icon and the text centred on each other.
        Measured{"TwoLines", u"one\ntwo", kExclamation, {64, 105, 176, 214}, {14, 8, 46, 40}, {28, 48, 84, 76}, {60, 10, 92, 38}},
        Measured{"ThreeLines", u"one\ntwo\nthree", kExclamation, {64, 100, 176, 219}, {14, 13, 46, 45}, {28, 58, 84, 86}, {60, 8, 92, 50}},
        Measured{"FourLines", u"one\ntwo\nthree\nfour", kExclamation, {64, 93, 176, 226}, {14, 20, 46, 52}, {28, 72, 84, 100}, {60, 8, 92, 64}},
        Measured{"CrLf", u"one\r\ntwo", MB_OK, {64, 107, 176, 212}, kNone, {28, 44, 84, 72}, {14, 8, 92, 36}},
        // Wrapped at 308 pixels of text.
        Measured{"Wrapped", kLong, kExclamation, {-68, 105, 308, 214}, {14, 8, 46, 40}, {160, 48, 216, 76}, {60, 10, 356, 38}},
        Measured{"WrappedNoIcon", kLong, MB_OK, {-45, 107, 285, 212}, kNone, {137, 44, 193, 72}, {14, 8, 310, 36}},
        Measured{"ManyShortWords", Repeated(u"l ", 104) + u"l", MB_OK, {-50, 100, 290, 219}, kNone, {142, 58, 198, 86}, {14, 8, 320, 50}},
        Measured{"Ideographs", Repeated(u"设置设备", 9), MB_OK, {-47, 107, 287, 212}, kNone, {139, 44, 195, 72}, {14, 8, 314, 36}},
        // A word wider than the line stays whole.
        Measured{"OneLongWord", Repeated(u"W", 70), MB_OK, {-282, 114, 522, 205}, kNone, {374, 30, 430, 58}, {14, 8, 784, 22}},
        Measured{"Tab", u"a&b\ttab", MB_OK, {62, 114, 177, 205}, kNone, {29, 30, 85, 58}, {14, 8, 95, 22}}),
    [](const auto& info) { return info.param.name; });

// The layout event's controls are the box's, in the order Win32 makes them.
TEST(MessageBoxLayoutEvent, NamesTheIconTheButtonAndTheText) {
    ce::MessageBoxPixels box = ce::MessageBoxInPixels(u"设置设备ID失败！", kExclamation, 936);
    std::string json = ce::trace::ToJson(ce::BoxLayoutEvent(box.window, box.client, ce::BoxControls(box)));
    EXPECT_EQ(json.substr(json.find("\"ev\"")),
              "\"ev\":\"layout\",\"what\":\"box\",\"window\":[32,105,208,214],\"client\":[35,127,205,211],"
              "\"controls\":[{\"id\":1088,\"class\":\"Static\",\"rect\":[14,8,46,40]},"
              "{\"id\":1,\"class\":\"Button\",\"rect\":[60,48,116,76]},"
              "{\"id\":-1,\"class\":\"Static\",\"rect\":[60,17,156,31]}]}");
    box = ce::MessageBoxInPixels(u"x", MB_OK, 936);
    json = ce::trace::ToJson(ce::BoxLayoutEvent(box.window, box.client, ce::BoxControls(box)));
    EXPECT_EQ(json.find("1088"), std::string::npos) << "a box without an icon has no icon control: " << json;
}

// The message font's advances, as Wine measures single characters.
TEST(MessageFont, AdvancesAreTheHintedOnes) {
    auto advances = ce::FontAdvances::Of("WenQuanYi Micro Hei", 12);
    ASSERT_TRUE(advances);
    struct Case {
        char32_t c;
        int advance;
    } cases[] = {{U'l', 3}, {U'o', 7}, {U'W', 11}, {U' ', 3}, {U'设', 12}, {U'！', 12}};
    for (const Case& c : cases) EXPECT_EQ(advances->Advance(c.c), c.advance) << "U+" << std::hex << unsigned(c.c);
    EXPECT_EQ(advances->Extent(U"Power Down Fail!!!"), 98);
    EXPECT_EQ(advances->Extent(U"设置设备ID失败！"), 96);
    // Past U+FFFF: the face's missing glyph, as for a surrogate alone.
    EXPECT_EQ(advances->Advance(U'\U0001F600'), advances->Advance(0xD800));
    EXPECT_FALSE(ce::FontAdvances::Of("WenQuanYi Micro Hei", 13)) << "only the message font's size is measured";
    EXPECT_FALSE(ce::FontAdvances::Of("Nowhere Sans", 12));
}

}  // namespace
