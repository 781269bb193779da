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
}

namespace ce::paint {

inline constexpr int kCaptionBar = 18;  // the caption's coloured bar; a line of face under it

// Why the screen could not be painted (a font file missing), if it could not.
// `codePage` names the box's button as the terminal's language does.
std::optional<std::string> PaintScreen(const ScreenView& view, UINT codePage, Frame& frame);

}  // namespace ce::paint
