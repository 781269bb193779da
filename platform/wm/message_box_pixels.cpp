#include "wm/message_box_pixels.h"

#include <algorithm>

#include "text/utf.h"
#include "wm/dialog_font.h"
#include "wm/font_advances.h"
#include "wm/screen_view.h"
#include "wm/window_frame.h"

namespace ce {

namespace {

// As measured under Wine, in client pixels.
constexpr int kMarginX = 14;      // left of the icon or text, right of the text
constexpr int kMarginY = 8;       // above the text and icon, between them and the button, below it
constexpr int kIconSize = 32;
constexpr int kTextAfterIcon = 60;
constexpr int kButtonWidth = 56;
constexpr int kButtonHeight = 28;
constexpr int kMinClientWidth = 106;
constexpr int kWrapWidth = 308;   // the widest a line of the text gets
constexpr int kTabStop = 64;

}  // namespace

MessageBoxPixels MessageBoxInPixels(std::u16string_view text, UINT type, UINT codePage) {
    std::string_view family = ResolveFace(kMessageFace, codePage);
    auto metrics = MeasuredFont(family, kMessageFontPoints);
    auto advances = FontAdvances::Of(family, PointsToPixels(kMessageFontPoints));
    MessageBoxPixels box;
    box.lineHeight = metrics ? metrics->height : 0;
    box.lines = BreakIntoLines(text::Utf16ToUtf32(text), LineBreaking{kWrapWidth, kTabStop, [&](char32_t c) {
                                                                          return advances ? advances->Advance(c) : 0;
                                                                      }});
    int textWidth = 0;
    for (const TextLine& line : box.lines) textWidth = std::max(textWidth, line.width);
    int textHeight = static_cast<int>(box.lines.size()) * box.lineHeight;

    bool hasIcon = (type & MB_ICONMASK) != 0;
    int textLeft = hasIcon ? kTextAfterIcon : kMarginX;
    int width = std::max(kMinClientWidth, textLeft + textWidth + kMarginX);
    // The icon and the text are centred on each other.
    int content = hasIcon ? std::max(kIconSize, textHeight) : textHeight;
    if (hasIcon) {
        int top = kMarginY + (content - kIconSize) / 2;
        box.icon = RECT{kMarginX, top, kMarginX + kIconSize, top + kIconSize};
    }
    int textTop = kMarginY + (content - textHeight) / 2;
    box.text = RECT{textLeft, textTop, width - kMarginX, textTop + textHeight};
    // The button is centred on the window's width, not the client area's.
    RECT nc = NonClientOf(WS_POPUP | WS_CAPTION, 0);
    int windowWidth = nc.left + width + nc.right;
    int buttonLeft = (windowWidth - kButtonWidth) / 2, buttonTop = kMarginY + content + kMarginY;
    box.button = RECT{buttonLeft, buttonTop, buttonLeft + kButtonWidth, buttonTop + kButtonHeight};
    int height = box.button.bottom + kMarginY;

    int windowHeight = nc.top + height + nc.bottom;
    box.window = WindowAround(POINT{(kScreenWidth - windowWidth) / 2, (kScreenHeight - windowHeight) / 2}, width, height, nc);
    box.client = RECT{box.window.left + nc.left, box.window.top + nc.top, box.window.left + nc.left + width,
                      box.window.top + nc.top + height};
    return box;
}

}  // namespace ce
