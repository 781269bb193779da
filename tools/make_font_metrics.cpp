// Measures the terminal's font files through FreeType at build time, so that
// a run reads what it needs of them from a table linked into it and loads no
// font engine: for each file and each character height in pixels (a font
// asked for at -height, as a template's points become at 96 dpi), the
// extent of "A".."Z""a".."z" in hinted advances and the text height, as a
// Win32 text metric gives them (the OS/2 table's Windows ascent and descent,
// each rounded at that size). And each character's hinted advance at one
// size, the message box's font's, so that a box's text can be measured and
// wrapped: as runs of code points of the same advance (the ideographs all
// have one), the characters a face lacks taking its missing glyph's.
//   make_font_metrics METRICS.inc ADVANCES.inc PIXELS FAMILY=FILE...
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>

namespace {

constexpr int kSmallest = 6, kLargest = 32;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

FT_Face Open(FT_Library library, const std::string& file) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "make_font_metrics: cannot read the font %s (install its package)\n", file.c_str());
        return nullptr;
    }
    return face;
}

bool Measure(FT_Face face, const std::string& family, std::FILE* out) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (!os2) {
        std::fprintf(stderr, "make_font_metrics: %s has no OS/2 table\n", family.c_str());
        return false;
    }
    double em = face->units_per_EM;
    std::fprintf(out, "    {\"%s\", {\n", family.c_str());
    for (int pixels = kSmallest; pixels <= kLargest; ++pixels) {
        FT_Set_Pixel_Sizes(face, 0, pixels);
        long extent = 0;
        for (const char* c = kAlphabet; *c; ++c) {
            if (FT_Load_Char(face, static_cast<unsigned char>(*c), FT_LOAD_DEFAULT) != 0) return false;
            extent += (face->glyph->advance.x + 32) >> 6;
        }
        long height = std::lround(os2->usWinAscent * pixels / em) + std::lround(os2->usWinDescent * pixels / em);
        std::fprintf(out, "        {%d, %ld, %ld},\n", pixels, extent, height);
    }
    std::fprintf(out, "    }},\n");
    return true;
}

// The C++ name of a family's advances at a size.
std::string TableName(const std::string& family, int pixels) {
    std::string name = "k";
    for (char c : family)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name + std::to_string(pixels);
}

// The advances of U+0000..U+FFFF at `pixels`, a run a line: the first code
// point of each run and the advance the run shares.
bool Advances(FT_Face face, const std::string& family, int pixels, std::FILE* out) {
    FT_Set_Pixel_Sizes(face, 0, pixels);
    std::string name = TableName(family, pixels);
    std::fprintf(out, "constexpr AdvanceRun %s[] = {\n", name.c_str());
    long previous = -1;
    for (unsigned long code = 0; code <= 0xFFFF; ++code) {
        // Surrogates are halves of a character, never one alone.
        FT_UInt glyph = code >= 0xD800 && code <= 0xDFFF ? 0 : FT_Get_Char_Index(face, code);
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0) return false;
        long advance = (face->glyph->advance.x + 32) >> 6;
        if (advance != previous) std::fprintf(out, "    {0x%04lX, %ld},\n", code, advance);
        previous = advance;
    }
    std::fprintf(out, "};\n");
    std::fprintf(out, "constexpr AdvanceTable %sTable{\"%s\", %d, %s};\n", name.c_str(), family.c_str(), pixels,
                 name.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int pixels = argc > 3 ? std::atoi(argv[3]) : 0;
    if (argc < 5 || pixels <= 0) {
        std::fprintf(stderr, "usage: make_font_metrics METRICS.inc ADVANCES.inc PIXELS FAMILY=FILE...\n");
        return 2;
    }
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return 1;
    std::string metricsTemporary = std::string(argv[1]) + ".new", advancesTemporary = std::string(argv[2]) + ".new";
    std::FILE* metrics = std::fopen(metricsTemporary.c_str(), "w");
    std::FILE* advances = std::fopen(advancesTemporary.c_str(), "w");
    auto fail = [&] {
        if (metrics) std::fclose(metrics);
        if (advances) std::fclose(advances);
        std::remove(metricsTemporary.c_str());
        std::remove(advancesTemporary.c_str());
        return 1;
    };
    if (!metrics || !advances) return fail();
    std::fprintf(metrics, "// Written by make_font_metrics from the font files at build time.\n");
    std::fprintf(advances, "// Written by make_font_metrics from the font files at build time.\n");
    std::string tables;
    for (int i = 4; i < argc; ++i) {
        std::string pair = argv[i];
        size_t eq = pair.find('=');
        if (eq == std::string::npos) return fail();
        std::string family = pair.substr(0, eq), file = pair.substr(eq + 1);
        FT_Face face = Open(library, file);
        bool measured = face && Measure(face, family, metrics) && Advances(face, family, pixels, advances);
        if (face) FT_Done_Face(face);
        if (!measured) return fail();
        tables += (tables.empty() ? "" : ", ") + TableName(family, pixels) + "Table";
    }
    std::fprintf(advances, "constexpr AdvanceTable kAdvanceTables[] = {%s};\n", tables.c_str());
    bool closed = std::fclose(metrics) == 0;
    closed = std::fclose(advances) == 0 && closed;
    metrics = advances = nullptr;
    if (!closed || std::rename(metricsTemporary.c_str(), argv[1]) != 0 ||
        std::rename(advancesTemporary.c_str(), argv[2]) != 0)
        return fail();
    FT_Done_FreeType(library);
    return 0;
}
