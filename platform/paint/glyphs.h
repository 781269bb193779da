// Text drawn with the terminal's fonts through FreeType: the font files of
// the terminal's font table, at its 96 dpi, hinted and anti-aliased the
// same way for every picture. The files are opened on the first text drawn,
// so a run that takes no picture reads no font.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "paint/frame.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace ce::paint {

class Glyphs {
public:
    static Glyphs& Get();
    Glyphs(const Glyphs&) = delete;
    Glyphs& operator=(const Glyphs&) = delete;

    // Why a family can't be drawn: its file missing or unreadable.
    std::optional<std::string> Ready(std::string_view family);

    // The line's height and its baseline below the line's top, at `pixels`.
    int Height(std::string_view family, int pixels);
    int Ascent(std::string_view family, int pixels);
    // The sum of the hinted advances. Bold is the face made a pixel bolder,
    // each advance a pixel wider, as a face without a bold one is made bold.
    int Width(std::string_view family, int pixels, std::u32string_view text, bool bold = false);
    // The text with its line's top-left corner at x, top; its width.
    int Draw(Frame& frame, std::string_view family, int pixels, std::u32string_view text, int x, int top, Rgb colour,
             bool bold = false);

private:
    // A character as measured and as drawn at a size, kept once made.
    struct Glyph {
        int advance = 0;      // measured, as the text's extent counts it
        int drawnAdvance = 0;  // as the pen moves on, at the size's rendering
        int left = 0, top = 0, width = 0, rows = 0;
        std::vector<uint8_t> coverage;  // rows x width, 0 to 255
    };
    using GlyphKey = std::tuple<std::string, int, bool, char32_t>;

    Glyphs() = default;
    ~Glyphs();
    FT_FaceRec_* Face(std::string_view family, int pixels);
    const Glyph* Rendered(std::string_view family, int pixels, char32_t c, bool bold);

    std::map<GlyphKey, Glyph> glyphs_;
    FT_LibraryRec_* library_ = nullptr;
    std::map<std::string, FT_FaceRec_*, std::less<>> faces_;
    std::map<std::string, std::string, std::less<>> errors_;
};

// The file a family of the font table is read from; empty for none.
std::string_view FontFileOf(std::string_view family);

// What the pictures are drawn with, a line each: FreeType's version, then
// each font file with its size and checksum (64-bit FNV-1a of its bytes),
// or that it is missing. Pictures made with other fonts differ for that.
std::string DrawnWith();

}  // namespace ce::paint
