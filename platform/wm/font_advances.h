// Each character's hinted advance in a family at the size the build
// measured (the message box's font's, tools/make_font_metrics.cpp), so that
// a box's text is measured as Win32's GetTextExtentPoint32 measures it: the
// sum of the advances, with no kerning. A run parses no font.
#pragma once
#include <optional>
#include <string_view>

namespace ce {

// The advances of `family` at `pixels`; nothing when the build measured
// that family at no such size.
class FontAdvances {
public:
    static std::optional<FontAdvances> Of(std::string_view family, int pixels);

    // One character's, a code point past U+FFFF or a character the face
    // lacks taking the face's missing glyph's.
    int Advance(char32_t c) const;
    // A text's, with no tab in it.
    int Extent(std::u32string_view text) const;

    struct Run {
        char16_t first;  // the run goes on to the next run's first
        unsigned char advance;
    };

private:
    explicit FontAdvances(const Run* runs, size_t count) : runs_(runs), count_(count) {}
    const Run* runs_;
    size_t count_;
};

}  // namespace ce
