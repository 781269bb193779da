/*
 * Keeps a width-by-height grid of cells and writes characters only through PutCell, which keeps
 * each wide character paired with its tail. Fill, Put and DrawBox clip to the grid before calling
 * it, while SetStyle changes styles only.
 */
#include "console/canvas.h"

#include "console/text_cells.h"
#include "text/utf.h"

namespace ce::console {

// Negative sizes clamp to zero, giving an empty grid.
Canvas::Canvas(int width, int height)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0), cells_(width_ * height_) {}

void Canvas::PutCell(int x, int y, char32_t ch, Style style, int w) {
    Cell* row = &cells_[y * width_];
    // Overwriting half of a wide character blanks its other half.
    if (row[x].wideTail && x > 0) row[x - 1] = Cell{U' ', row[x - 1].style, false};
    // With a wide character on cells 3 and 4, writing at 4 blanks cell 3, and writing at 3 leaves
    // cell 4 an orphan tail, which is blanked here. The caller keeps x + w within the width.
    int end = x + w;
    if (end < width_ && row[end].wideTail) row[end] = Cell{U' ', row[end].style, false};
    row[x] = Cell{ch, style, false};
    if (w == 2) row[x + 1] = Cell{U' ', style, true};
}

void Canvas::Fill(const CellRect& r, Style style, char32_t ch) {
    for (int y = r.y; y < r.Bottom(); ++y)
        for (int x = r.x; x < r.Right(); ++x)
            if (x >= 0 && y >= 0 && x < width_ && y < height_) PutCell(x, y, ch, style, 1);
}

void Canvas::SetStyle(const CellRect& r, Style style) {
    for (int y = r.y; y < r.Bottom(); ++y)
        for (int x = r.x; x < r.Right(); ++x)
            if (x >= 0 && y >= 0 && x < width_ && y < height_) cells_[y * width_ + x].style = style;
}

int Canvas::Put(int x, int y, std::u32string_view text, Style style, int limit) {
    if (y < 0 || y >= height_) return 0;
    // At x 10 on a 12-wide canvas, "abc" writes a and b, stops at c and returns 2. The first
    // character that does not fit ends the text.
    int edge = x + limit < width_ ? x + limit : width_;
    int at = x;
    for (char32_t c : text) {
        if (c < 0x20 || c == 0x7F) c = U'\uFFFD';  // control characters are not drawn as such
        int w = CellWidth(c);
        if (w == 0) continue;
        if (at + w > edge) break;
        // Cells left of column 0 are skipped but still advance, so text that starts off-screen is
        // clipped on the left.
        if (at >= 0) PutCell(at, y, c, style, w);
        at += w;
    }
    return at - x;
}

int Canvas::Put(int x, int y, std::string_view utf8, Style style, int limit) {
    return Put(x, y, text::Utf8ToUtf32(utf8), style, limit);
}

std::string Canvas::RowText(int y) const {
    std::u32string row;
    for (int x = 0; x < width_; ++x)
        if (!At(x, y).wideTail) row += At(x, y).ch;
    return text::Utf32ToUtf8(row);
}


void DrawBox(Canvas& c, const CellRect& r, Style style) {
    // Fills first, then draws the edges, then the corners, which overwrite the edges' ends.
    c.Fill(r, style);
    for (int x = r.x + 1; x < r.Right() - 1; ++x) {
        c.Put(x, r.y, U"─", style);
        c.Put(x, r.Bottom() - 1, U"─", style);
    }
    for (int y = r.y + 1; y < r.Bottom() - 1; ++y) {
        c.Put(r.x, y, U"│", style);
        c.Put(r.Right() - 1, y, U"│", style);
    }
    c.Put(r.x, r.y, U"┌", style);
    c.Put(r.Right() - 1, r.y, U"┐", style);
    c.Put(r.x, r.Bottom() - 1, U"└", style);
    c.Put(r.Right() - 1, r.Bottom() - 1, U"┘", style);
}

}  // namespace ce::console
