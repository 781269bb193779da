// Measures the terminal's font files through FreeType at build time, so that
// a run reads what it needs of them from a table linked into it and loads no
// font engine: for each file and each character height in pixels (a font
// asked for at -height, as a template's points become at 96 dpi), the
// extent of "A".."Z""a".."z" in hinted advances and the text height, as a
// Win32 text metric gives them (the OS/2 table's Windows ascent and descent,
// each rounded at that size).
//   make_font_metrics OUT.inc FAMILY=FILE...
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kSmallest = 6, kLargest = 32;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

bool Measure(FT_Library library, const std::string& family, const std::string& file, std::FILE* out) {
    FT_Face face;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "make_font_metrics: cannot read the font %s (install its package)\n", file.c_str());
        return false;
    }
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (!os2) {
        std::fprintf(stderr, "make_font_metrics: %s has no OS/2 table\n", file.c_str());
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
    FT_Done_Face(face);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_font_metrics OUT.inc FAMILY=FILE...\n");
        return 2;
    }
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return 1;
    std::string temporary = std::string(argv[1]) + ".new";
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (!out) return 1;
    std::fprintf(out, "// Written by make_font_metrics from the font files at build time.\n");
    for (int i = 2; i < argc; ++i) {
        std::string pair = argv[i];
        size_t eq = pair.find('=');
        if (eq == std::string::npos || !Measure(library, pair.substr(0, eq), pair.substr(eq + 1), out)) {
            std::fclose(out);
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::fclose(out) != 0 || std::rename(temporary.c_str(), argv[1]) != 0) return 1;
    FT_Done_FreeType(library);
    return 0;
}
