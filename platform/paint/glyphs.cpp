/*
 * Renders text through FreeType from the font files in the build's table. The Glyphs singleton
 * caches one face per family and one bitmap per family, size, boldness and character. Ready opens
 * a family once and remembers either the face or the error text, and Face sets the pixel size on
 * that shared face before each use, so no caller can rely on a size left from an earlier call.
 * Rendered turns a character into a coverage map, Width sums measured advances, and Draw blends
 * the coverage onto a Frame along a baseline placed by Ascent.
 */
#include "paint/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GASP_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>

namespace ce::paint {

namespace {

struct FontFile {
    std::string_view family;
    std::string_view path;
};

// The font table's files, as the build found them.
constexpr FontFile kFontFiles[] = {
#include "font_files.inc"
};

}  // namespace

// A linear search in which the first matching family wins; an unknown family gives an empty view,
// which Ready reports as having no font file.
std::string_view FontFileOf(std::string_view family) {
    for (const FontFile& f : kFontFiles)
        if (f.family == family) return f.path;
    return {};
}

std::string DrawnWith() {
    std::string out;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) {
        FT_Int major = 0, minor = 0, patch = 0;
        FT_Library_Version(library, &major, &minor, &patch);
        out += "FreeType " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch) + "\n";
        FT_Done_FreeType(library);
    }
    for (const FontFile& f : kFontFiles) {
        // Each readable file is hashed in 64 KiB blocks while its size is counted; a file that
        // can't be opened gets a line ending in missing instead.
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(std::string(f.path).c_str(), "rb"), &std::fclose);
        out += std::string(f.family) + ": " + std::string(f.path);
        if (!file) {
            out += " missing\n";
            continue;
        }
        uint64_t hash = 0xcbf29ce484222325ull, size = 0;
        unsigned char buffer[65536];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0; size += n)
            for (size_t i = 0; i < n; ++i) hash = (hash ^ buffer[i]) * 0x100000001b3ull;
        char line[64];
        std::snprintf(line, sizeof line, " %" PRIu64 " bytes, %016" PRIx64 "\n", size, hash);
        out += line;
    }
    return out;
}

Glyphs& Glyphs::Get() {
    static Glyphs glyphs;
    return glyphs;
}

Glyphs::~Glyphs() {
    for (auto& [family, face] : faces_) FT_Done_Face(face);
    if (library_) FT_Done_FreeType(library_);
}

std::optional<std::string> Glyphs::Ready(std::string_view family) {
    // A family already open reports no error. A family that failed before gets the same message
    // back without a retry, so a font installed later in the run is not picked up.
    if (faces_.count(family)) return std::nullopt;
    if (auto e = errors_.find(family); e != errors_.end()) return e->second;
    std::string error;
    std::string path(FontFileOf(family));
    // The library starts with the first family asked for. If that fails, library_ stays null and
    // the next family tries again.
    if (!library_ && FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        error = "FreeType did not start";
    } else if (path.empty()) {
        error = "the terminal has no font file of " + std::string(family);
    } else {
        FT_Face face = nullptr;
        if (FT_New_Face(library_, path.c_str(), 0, &face) != 0)
            error = "cannot read the font file " + path + " of " + std::string(family) + " (is its package installed?)";
        else
            faces_.emplace(std::string(family), face);
    }
    if (error.empty()) return std::nullopt;
    errors_.emplace(std::string(family), error);
    return error;
}

FT_FaceRec_* Glyphs::Face(std::string_view family, int pixels) {
    // A message from Ready means the family can't be drawn; otherwise its face is in faces_, so
    // the find below succeeds.
    if (Ready(family)) return nullptr;
    FT_Face face = faces_.find(family)->second;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    return face;
}

int Glyphs::Ascent(std::string_view family, int pixels) {
    FT_Face face = Face(family, pixels);
    if (!face) return 0;
    // As the text metrics give it: the Windows ascent, rounded at this size.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Without an OS/2 table, FreeType's 26.6 ascender is truncated to whole pixels. With one,
    // usWinAscent 1854 in a 2048-unit em at 13 pixels gives lround(11.77) = 12.
    if (!os2) return static_cast<int>(face->size->metrics.ascender >> 6);
    return static_cast<int>(std::lround(os2->usWinAscent * pixels / static_cast<double>(face->units_per_EM)));
}

int Glyphs::Height(std::string_view family, int pixels) {
    FT_Face face = Face(family, pixels);
    if (!face) return 0;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (!os2) return static_cast<int>(face->size->metrics.height >> 6);
    double em = face->units_per_EM;
    // Ascent and descent are rounded separately, so the height is exactly Ascent plus the rounded
    // descent.
    return static_cast<int>(std::lround(os2->usWinAscent * pixels / em) + std::lround(os2->usWinDescent * pixels / em));
}

const Glyphs::Glyph* Glyphs::Rendered(std::string_view family, int pixels, char32_t c, bool bold) {
    GlyphKey key{std::string(family), pixels, bold, c};
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;
    FT_Face face = Face(family, pixels);
    if (!face) return nullptr;
    Glyph made;
    // The first load, with default hinting, gives the advance Width counts. Adding 32 before the
    // shift rounds the 26.6 value, so 480 (7.5 pixels) becomes 8; bold adds one pixel.
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0) return nullptr;
    made.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6) + (bold ? 1 : 0);
    // The face's own table says at which sizes its glyphs are smoothed; at
    // the others they are drawn in two colours, fitted to the pixels.
    FT_Int gasp = FT_Get_Gasp(face, static_cast<FT_UInt>(pixels));
    // A face with no gasp table is always smoothed. Otherwise only sizes whose entry has the gray
    // bit are smoothed, and the rest are loaded for monochrome and rendered as 1-bit bitmaps.
    bool smooth = gasp == FT_GASP_NO_TABLE || (gasp & FT_GASP_DO_GRAY);
    if (FT_Load_Char(face, c, smooth ? FT_LOAD_DEFAULT : FT_LOAD_TARGET_MONO) != 0) return nullptr;
    const FT_GlyphSlot glyph = face->glyph;
    // Emboldening by 64 units widens an outline by one pixel; a bitmap glyph is left as it is,
    // though its advance still grows by one.
    if (bold && glyph->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&glyph->outline, 1 << 6);
    if (FT_Render_Glyph(glyph, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return nullptr;
    const FT_Bitmap& bitmap = glyph->bitmap;
    made.drawnAdvance = static_cast<int>((glyph->advance.x + 32) >> 6) + (bold ? 1 : 0);
    made.left = glyph->bitmap_left;
    made.top = glyph->bitmap_top;
    made.width = static_cast<int>(bitmap.width);
    made.rows = static_cast<int>(bitmap.rows);
    made.coverage.resize(static_cast<size_t>(made.width) * made.rows);
    for (int row = 0; row < made.rows; ++row) {
        // Rows step by the pitch, not the width. A mono bitmap packs 8 pixels a byte with the
        // leftmost in the high bit, and each pixel becomes coverage 0 or 255.
        const uint8_t* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        for (int column = 0; column < made.width; ++column)
            made.coverage[static_cast<size_t>(row) * made.width + column] =
                bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((line[column / 8] >> (7 - column % 8)) & 1) * 255 : line[column];
    }
    // std::map keeps element addresses stable across later inserts, so the returned pointer stays
    // valid while the singleton lives.
    return &glyphs_.emplace(std::move(key), std::move(made)).first->second;
}

int Glyphs::Width(std::string_view family, int pixels, std::u32string_view text, bool bold) {
    // Characters that can't be rendered add nothing.
    int width = 0;
    for (char32_t c : text)
        if (const Glyph* g = Rendered(family, pixels, c, bold)) width += g->advance;
    return width;
}

int Glyphs::Draw(Frame& frame, std::string_view family, int pixels, std::u32string_view text, int x, int top, Rgb colour,
                 bool bold) {
    // Each bitmap is placed from the pen by its left bearing and its top rows above the baseline.
    // The pen then moves by the drawn advance, so the width returned can differ from what Width
    // measures for the same text.
    int baseline = top + Ascent(family, pixels);
    int pen = x;
    for (char32_t c : text) {
        const Glyph* g = Rendered(family, pixels, c, bold);
        if (!g) continue;
        for (int row = 0; row < g->rows; ++row)
            for (int column = 0; column < g->width; ++column)
                frame.Blend(pen + g->left + column, baseline - g->top + row, colour,
                            g->coverage[static_cast<size_t>(row) * g->width + column]);
        pen += g->drawnAdvance;
    }
    return pen - x;
}

}  // namespace ce::paint
