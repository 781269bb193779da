// A text broken into lines as DrawText breaks it with DT_WORDBREAK and
// DT_EXPANDTABS, as measured under Wine: CR, LF and CR LF end a line; a line
// is filled word by word up to the width, and may break after spaces, after
// a hyphen, and before or after an ideograph; a word wider than the width
// stays whole on a line of its own; the spaces where a line breaks count in
// its width while they fit and are dropped where they don't; a tab goes on
// to the next tab stop.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ce {

struct TextLine {
    std::u32string text;  // as shown, without its line end
    int width = 0;
    size_t start = 0;     // where it starts in the text broken
    bool operator==(const TextLine&) const = default;
};

struct LineBreaking {
    int width = 0;                        // the widest a line may be
    int tabStop = 0;                      // tab stops every this many pixels
    std::function<int(char32_t)> advance;  // one character's
};

// An empty text has no line; a text ending in a line end has no empty line
// after it.
std::vector<TextLine> BreakIntoLines(std::u32string_view text, const LineBreaking& how);

}  // namespace ce
