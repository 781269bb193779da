// The terminal's system colours, one table: what the classic Win32 look
// paints each part with, as measured from Wine's pictures with the
// terminal's prefix.
#pragma once
#include "paint/frame.h"

namespace ce::paint {

enum class SystemColor {
    Desktop,
    ButtonFace,       // dialogs, buttons, frames
    ButtonHighlight,  // the lit outer edge of a raised part
    Light,            // the lit inner edge
    ButtonShadow,     // the shaded inner edge
    DarkShadow,       // the shaded outer edge
    DefaultButton,    // the line around the default button
    ActiveCaption,
    InactiveCaption,
    CaptionText,
    InactiveCaptionText,
    Window,           // an edit box's background
    WindowText,
    ButtonText,
    GrayText,
    Highlight,        // selected text's background
    HighlightText,
};

Rgb ColorOf(SystemColor which);

}  // namespace ce::paint
