// A dialog's font as the terminal resolves it, the base units it gives and
// its rectangles in pixels, against what Win32 (the terminal's Wine prefix)
// measures: GetTextFace, the extent of "A".."z", the text height, and the
// controls' rectangles.
#include <gtest/gtest.h>

#include "wm/dialog_font.h"

namespace {

using ce::BaseUnits;

TEST(DialogFont, FacesResolveAsTheCodePageResolvesThem) {
    struct Case {
        std::u16string face;
        UINT codePage;
        std::string_view family;
    } cases[] = {
        {u"MS Shell Dlg", 936, "WenQuanYi Micro Hei"},   {u"ms shell dlg 2", 936, "WenQuanYi Micro Hei"},
        {u"System", 936, "WenQuanYi Micro Hei"},         {u"Nowhere Sans", 936, "WenQuanYi Micro Hei"},
        {u"MS Shell Dlg", 1252, "WenQuanYi Micro Hei"},  {u"TAHOMA", 1252, "WenQuanYi Micro Hei"},
        {u"System", 1252, "Liberation Sans"},            {u"Nowhere Sans", 1252, "Liberation Sans"},
        // A family the terminal has is itself under either code page.
        {u"WenQuanYi Micro Hei", 1252, "WenQuanYi Micro Hei"}, {u"liberation sans", 936, "Liberation Sans"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ce::ResolveFace(c.face, c.codePage), c.family)
            << std::string(c.face.begin(), c.face.end()) << " under " << c.codePage;
}

// As Wine measures them: (extent of the 52 letters / 26 + 1) / 2 and the text height.
TEST(DialogFont, BaseUnitsAreTheFontsAverageWidthAndHeight) {
    struct Case {
        std::string_view family;
        int points;
        BaseUnits units;
    } cases[] = {
        {"WenQuanYi Micro Hei", 8, {6, 13}},  // extent 315, height 13
        {"WenQuanYi Micro Hei", 9, {7, 14}},  // extent 341, height 14: the message font
        {"Liberation Sans", 8, {6, 12}},      // extent 334, height 12
    };
    for (const Case& c : cases) EXPECT_EQ(ce::FontBaseUnits(c.family, c.points), c.units) << c.family << " " << c.points;
}

TEST(DialogFont, ATemplateWithoutItsOwnFontGetsTheSystemFont) {
    ce::res::DialogTemplate t;
    t.pointSize = 8;
    t.typeface = u"MS Shell Dlg";
    struct Case {
        DWORD style;
        UINT codePage;
        BaseUnits units;
    } cases[] = {
        {DS_SETFONT, 936, {6, 13}},
        {DS_SETFONT | DS_FIXEDSYS, 936, {6, 13}},  // DS_FIXEDSYS with DS_SETFONT changes nothing
        {DS_SETFONT, 1252, {6, 13}},
        {0, 936, {7, 16}},
        {DS_FIXEDSYS, 1252, {7, 16}},
    };
    for (const Case& c : cases) {
        t.style = c.style;
        EXPECT_EQ(ce::DialogBaseUnits(t, c.codePage), c.units) << std::hex << c.style << std::dec << " under " << c.codePage;
    }
    t.style = DS_SETFONT;
    t.typeface = u"System";
    EXPECT_EQ(ce::DialogBaseUnits(t, 1252), (BaseUnits{6, 12})) << "Tarnell's font under 1252";
}

// Each of x, y, cx and cy is rounded alone, as MulDiv rounds: where
// truncating each edge made Tarnell 248 pixels high and Velkin's edit box
// 115 wide, Win32 makes them 249 and 116.
TEST(DialogFont, RectanglesMapAsMulDivMapsEachPart) {
    struct Case {
        RECT units;
        BaseUnits base;
        RECT pixels;
    } cases[] = {
        {{0, 0, 108, 153}, {6, 13}, {0, 0, 162, 249}},      // Tarnell's client area
        {{50, 31, 127, 45}, {6, 13}, {75, 50, 191, 73}},    // Velkin's edit box: 116 x 23 at 75,50
        {{0, 0, 108, 153}, {6, 12}, {0, 0, 162, 230}},      // Tarnell under 1252
        {{1, 1, 4, 2}, {6, 13}, {2, 2, 7, 4}},              // halves round up: x 1.5 -> 2, cx 4.5 -> 5
        {{-1, -1, 0, 0}, {6, 13}, {-2, -2, 0, 0}},          // and away from zero below it
    };
    for (const Case& c : cases) {
        RECT p = ce::DialogUnitsToPixels(c.units, c.base);
        EXPECT_EQ((std::vector<LONG>{p.left, p.top, p.right, p.bottom}),
                  (std::vector<LONG>{c.pixels.left, c.pixels.top, c.pixels.right, c.pixels.bottom}))
            << c.units.left << "," << c.units.top << "," << c.units.right << "," << c.units.bottom;
    }
}

}  // namespace
