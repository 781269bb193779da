// The terminal's screen in pixels, painted from the window manager's
// read-only view alone: the desktop, then each dialog and message box from
// the outermost to the one in front, each with its frame, caption (its
// icon, text, the OK button WS_EX_CAPTIONOKBTN puts there, the close
// button) and controls, in the classic look, as the window manager has laid
// them out. Every front end that shows pixels paints through it.
#pragma once
#include <optional>
#include <string>

#include <windows.h>

#include "paint/frame.h"

namespace ce {
class ScreenView;
struct Window;
}

namespace ce::paint {

// Why the screen could not be painted (a font file missing), if it could not.
// `codePage` names the box's button as the terminal's language does.
std::optional<std::string> PaintScreen(const ScreenView& view, UINT codePage, Frame& frame);

// Where a click at screen column `x` in `edit`, a control of `dialog`, puts
// the caret, in UTF-16 units: at the edge between characters nearest x,
// with the text scrolled as it is painted.
size_t EditCaretAt(const Window& dialog, const Window& edit, int x);

}  // namespace ce::paint
