#include "wm/text_lines.h"

namespace ce {

namespace {

bool IsLineEnd(char32_t c) { return c == U'\r' || c == U'\n'; }
bool IsSpace(char32_t c) { return c == U' '; }

// The scripts written without spaces between words, where a line may break
// between any two characters.
bool IsIdeographic(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool MayBreakBefore(std::u32string_view line, size_t i) {
    if (i == 0) return false;
    char32_t before = line[i - 1], c = line[i];
    if (IsSpace(c)) return false;
    return IsSpace(before) || before == U'-' || IsIdeographic(before) || IsIdeographic(c);
}

// One paragraph (no line end in it) that starts at `offset` of the text, broken at the width.
void BreakParagraph(std::u32string_view paragraph, size_t offset, const LineBreaking& how, std::vector<TextLine>& lines) {
    size_t start = 0;
    while (true) {
        int x = 0;
        size_t breakAt = 0;
        int widthAtBreak = 0;
        size_t i = start;
        bool broke = false;
        for (; i < paragraph.size(); ++i) {
            char32_t c = paragraph[i];
            int w = c == U'\t' ? (how.tabStop > 0 ? how.tabStop - x % how.tabStop : 0) : how.advance(c);
            if (i > start && MayBreakBefore(paragraph, i)) {
                breakAt = i;
                widthAtBreak = x;
            }
            if (x + w <= how.width || i == start) {
                x += w;
                continue;
            }
            if (IsSpace(c)) {
                // The spaces that don't fit end the line and are dropped.
                lines.push_back({std::u32string(paragraph.substr(start, i - start)), x, offset + start});
                while (i < paragraph.size() && IsSpace(paragraph[i])) ++i;
                broke = true;
                break;
            }
            if (breakAt > start) {
                lines.push_back({std::u32string(paragraph.substr(start, breakAt - start)), widthAtBreak, offset + start});
                i = breakAt;
                broke = true;
                break;
            }
            x += w;  // a word wider than the line: it stays whole
        }
        if (!broke) {
            lines.push_back({std::u32string(paragraph.substr(start)), x, offset + start});
            return;
        }
        if (i >= paragraph.size()) return;
        start = i;
    }
}

}  // namespace

std::vector<TextLine> BreakIntoLines(std::u32string_view text, const LineBreaking& how) {
    std::vector<TextLine> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at;
        while (end < text.size() && !IsLineEnd(text[end])) ++end;
        BreakParagraph(text.substr(at, end - at), at, how, lines);
        if (end < text.size() && text[end] == U'\r' && end + 1 < text.size() && text[end + 1] == U'\n') ++end;
        at = end + 1;
    }
    return lines;
}

}  // namespace ce
