/*
 * Converts the dialog-unit rectangles of a dialog and its controls into cell rectangles. A dialog
 * gets a bordered frame, a caption row and caption buttons. Controls are placed relative to the
 * client area.
 */
#include "console/cell_layout.h"

#include "winresrc_ce.h"
#include "wm/screen_view.h"

namespace ce::console {

namespace {

// Rounds up for positive a and gives 0 otherwise, so CeilDiv(7, 4) is 2.
int CeilDiv(int a, int b) { return a <= 0 ? 0 : (a + b - 1) / b; }

}  // namespace

DialogCells LayOutDialog(const Window& dialog) {
    DialogCells d;
    int column = dialog.pixels.left / kBaseUnitX;
    int row = dialog.pixels.top / kBaseUnitY;
    int width = CeilDiv(dialog.units.right - dialog.units.left, kUnitsPerColumn);
    int height = CeilDiv(dialog.units.bottom - dialog.units.top, kUnitsPerRow);
    // The frame adds one border cell on each side of the client.
    d.frame = CellRect{column, row, width + 2, height + 2};
    d.caption = CellRect{column + 1, row, width, 1};
    d.client = CellRect{column + 1, row + 1, width, height};
    // The caption's buttons sit at its right end: [OK] then [x].
    int right = d.caption.Right();
    if (dialog.style & WS_SYSMENU) {
        d.closeButton = CellRect{right - 3, row, 3, 1};
        right -= 3;
    }
    if (dialog.exStyle & WS_EX_CAPTIONOKBTN) d.okButton = CellRect{right - 4, row, 4, 1};
    return d;
}

CellRect LayOutControl(const Window& control) {
    const RECT& u = control.units;
    int x = u.left / kUnitsPerColumn;
    int width = CeilDiv(u.right, kUnitsPerColumn) - x;
    int height = u.bottom - u.top;
    // A control up to three rows tall becomes one row at its vertical middle. A taller one spans
    // from the row holding its top to the row holding its bottom.
    if (height <= 3 * kUnitsPerRow) return CellRect{x, (u.top + height / 2) / kUnitsPerRow, width, 1};
    int y = u.top / kUnitsPerRow;
    return CellRect{x, y, width, CeilDiv(u.bottom, kUnitsPerRow) - y};
}

}  // namespace ce::console
