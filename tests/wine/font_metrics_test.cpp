// The dialog fonts as the host resolves and measures them (its table, from
// the font files through FreeType at build time), held against what Wine's
// GDI makes of the same names with the terminal's prefix: the extent of
// "A".."z" and the text height for every face a template or a message box
// asks for, under both code pages, and the face's name where Wine gives the
// family rather than the alias asked for.
#include <gtest/gtest.h>

#include <sstream>

#include "support/run.h"
#include "wine/session_display.h"
#include "wm/dialog_font.h"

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
    int fonts = 0;
    while (std::getline(lines, line)) {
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
    EXPECT_EQ(fonts, 10) << "the list ends early";
}

INSTANTIATE_TEST_SUITE_P(Wine, DialogFonts, ::testing::Values(936u, 1252u),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
