// Where a click at a pixel of the screen lands, as Win32's hit test finds
// it on the painted screen: the window in front alone takes clicks (a dialog
// behind a box takes none); a box's OK button dismisses the box; a dialog's
// caption has its close button (Cancel) and, with WS_EX_CAPTIONOKBTN, its
// OK button; a push button is clicked; an edit box takes the focus with the
// caret where the click was.
#pragma once
#include <optional>

#include "wm/user_action.h"

namespace ce {
class ScreenView;
}

namespace ce::paint {

// The action of a click at (x, y) in screen pixels; nothing when it lands
// on nothing that takes a click.
std::optional<UserAction> ActionAt(const ScreenView& screen, int x, int y);

}  // namespace ce::paint
