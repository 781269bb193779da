// A message box laid out in pixels as MessageBox lays it out, measured
// under Wine with the terminal's prefix: its text in the message font,
// wrapped; the icon its type asks for; the OK button below; the whole box
// centred on the screen, whoever owns it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "wm/text_lines.h"

namespace ce {

// The message font: "MS Shell Dlg" at 9 points, whatever the code page.
inline constexpr char16_t kMessageFace[] = u"MS Shell Dlg";
inline constexpr int kMessageFontPoints = 9;

// The box's controls' ids: the icon's, and the text's (IDC_STATIC).
inline constexpr int kBoxIconId = 1088;
inline constexpr int kBoxTextId = -1;

struct MessageBoxPixels {
    RECT window{};               // on the screen
    RECT client{};               // on the screen
    std::optional<RECT> icon;    // in client pixels, when the type has one
    RECT text{};                 // in client pixels
    RECT button{};               // the OK button, in client pixels
    std::vector<TextLine> lines;  // the text as it is shown
    int lineHeight = 0;
};

// The one button the terminal's boxes have, whatever the type asks.
MessageBoxPixels MessageBoxInPixels(std::u16string_view text, UINT type, UINT codePage);

}  // namespace ce
