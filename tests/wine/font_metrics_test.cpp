// The dialog fonts as the host resolves and measures them (its table, from
// the font files through FreeType at build time), held against what Wine's
// GDI makes of the same names with the terminal's prefix: the extent of
// "A".."z" and the text height for every face a template or a message box
// asks for, under both code pages, and the face's name where Wine gives the
// family rather than the alias asked for; and the message boxes' font, its
// height and the advances of the characters Win32 measures a box's text by.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "support/run.h"
#include "wine/session_display.h"
#include "wm/dialog_font.h"
#include "wm/font_advances.h"
#include "wm/message_box_pixels.h"

namespace {

// The names Wine may give each family: its own and its localized one.
bool NamesFamily(const std::string& name, std::string_view family) {
    if (name == family) return true;
    return family == "WenQuanYi Micro Hei" && (name == "文泉驿微米黑" || name == "文泉驛微米黑");
}

class DialogFonts : public ::testing::TestWithParam<UINT> {};

TEST_P(DialogFonts, MeasureAsWineMeasuresThem) {
    const UINT codePage = GetParam();
    std::string out;
    test::RunResult wine = test::RunUnderWine(FONT_METRICS, codePage, out);
    ASSERT_EQ(wine.status, 0) << wine.err;
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "acp " + std::to_string(codePage) + " dpi 96") << "Wine runs another code page or resolution";
    int fonts = 0, advances = 0;
    std::optional<ce::FontAdvances> message;
    while (std::getline(lines, line)) {
        if (line.rfind("message ", 0) == 0) {
            // message FACE HEIGHT -> RESOLVED height H
            size_t arrow = line.find(" -> "), heightAt = line.rfind(" height ");
            ASSERT_TRUE(arrow != std::string::npos && heightAt != std::string::npos) << line;
            std::string asked = line.substr(8, arrow - 8);
            std::string face = asked.substr(0, asked.rfind(' '));
            int pixels = -std::stoi(asked.substr(asked.rfind(' ') + 1));
            // Named by its alias under one code page and by the family under the other.
            std::string_view family = ce::ResolveFace(ce::kMessageFace, codePage);
            EXPECT_EQ(ce::ResolveFace(std::u16string(face.begin(), face.end()), codePage), family) << line;
            EXPECT_EQ(pixels, ce::PointsToPixels(ce::kMessageFontPoints)) << line;
            EXPECT_EQ(ce::MeasuredFont(family, ce::kMessageFontPoints)->height, std::stoi(line.substr(heightAt + 8))) << line;
            message = ce::FontAdvances::Of(family, pixels);
            ASSERT_TRUE(message) << "the build measured no advances of " << family << " at " << pixels << " pixels";
            continue;
        }
        if (line.rfind("advance ", 0) == 0) {
            ASSERT_TRUE(message) << "an advance before the message font: " << line;
            unsigned code = 0;
            int advance = 0;
            ASSERT_EQ(std::sscanf(line.c_str(), "advance %x %d", &code, &advance), 2) << line;
            EXPECT_EQ(message->Advance(code), advance) << line;
            ++advances;
            continue;
        }
        // font FACE... POINTS -> RESOLVED... extent E height H
        size_t arrow = line.find(" -> "), extentAt = line.rfind(" extent ");
        ASSERT_TRUE(line.rfind("font ", 0) == 0 && arrow != std::string::npos && extentAt != std::string::npos) << line;
        std::string asked = line.substr(5, arrow - 5);
        int points = std::stoi(asked.substr(asked.rfind(' ') + 1));
        std::string face = asked.substr(0, asked.rfind(' '));
        std::string resolved = line.substr(arrow + 4, extentAt - arrow - 4);
        int extent = 0, height = 0;
        std::sscanf(line.c_str() + extentAt, " extent %d height %d", &extent, &height);

        std::u16string wide(face.begin(), face.end());
        std::string_view family = ce::ResolveFace(wide, codePage);
        auto host = ce::MeasuredFont(family, points);
        ASSERT_TRUE(host) << family;
        EXPECT_EQ(host->extent, extent) << line << " (the host: " << family << ")";
        EXPECT_EQ(host->height, height) << line << " (the host: " << family << ")";
        if (resolved != face) {
            EXPECT_TRUE(NamesFamily(resolved, family)) << line << " (the host: " << family << ")";
        }
        ++fonts;
    }
    EXPECT_EQ(fonts, 10) << "the list of fonts ends early";
    EXPECT_EQ(advances, 95 + 96 + 13) << "the list of advances ends early";
}

INSTANTIATE_TEST_SUITE_P(Wine, DialogFonts, ::testing::Values(936u, 1252u),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
