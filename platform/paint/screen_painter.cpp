/*
 * Paints a ScreenView into a Frame. PaintScreen clears the frame to the desktop colour and walks
 * the layers back to front, marking only the last one active. DrawBox and DrawDialog each draw the
 * frame and caption through DrawWindow, then draw their contents clipped to the client area.
 * EditCaretAt repeats DrawEdit's scrolling geometry so that a click lands on the character painted
 * there; the two must change together.
 */
#include "paint/screen_painter.h"

#include <algorithm>
#include <cstdlib>

#include "paint/box_icons.h"
#include "paint/edges.h"
#include "paint/glyphs.h"
#include "paint/system_colors.h"
#include "resources/icon_image.h"
#include "resources/module.h"
#include "text/utf.h"
#include "wm/dialog_font.h"
#include "wm/message_box_pixels.h"
#include "wm/screen_view.h"
#include "wm/text_lines.h"
#include "wm/window_frame.h"
#include "winresrc_ce.h"

namespace ce::paint {

namespace {

struct Font {
    std::string_view family;
    int pixels;
};

// A text with its mnemonic: "&x" shows x underlined, "&&" one "&".
struct Marked {
    std::u32string text;
    // Index into text of the underlined character, counted in code points; npos when there is
    // none.
    size_t underlined = std::u32string::npos;
};

// Example: "&Save && Exit" gives "Save & Exit" with index 0 underlined. It works on code points so
// the index matches glyph positions; with prefixes off the text comes back unchanged.
Marked Mnemonic(std::u16string_view text, bool prefixes) {
    std::u32string all = text::Utf16ToUtf32(text);
    if (!prefixes) return {all, std::u32string::npos};
    Marked m;
    for (size_t i = 0; i < all.size(); ++i) {
        // An '&' as the last character has nothing to mark and is kept as it stands.
        if (all[i] == U'&' && i + 1 < all.size()) {
            ++i;
            // Only the first mnemonic is underlined; later ones still lose their '&'.
            if (all[i] != U'&' && m.underlined == std::u32string::npos) m.underlined = m.text.size();
        }
        m.text += all[i];
    }
    return m;
}

int Advance(const Font& font, char32_t c) { return Glyphs::Get().Width(font.family, font.pixels, std::u32string_view(&c, 1)); }

// One line of text; its mnemonic's character underlined on the baseline's next row.
void DrawTextLine(Frame& frame, const Font& font, const std::u32string& line, size_t underlined, int x, int top, Rgb ink) {
    Glyphs& glyphs = Glyphs::Get();
    glyphs.Draw(frame, font.family, font.pixels, line, x, top, ink);
    if (underlined < line.size()) {
        // The underline starts after the width of the characters before the marked one and is as
        // wide as that character alone.
        int from = x + glyphs.Width(font.family, font.pixels, std::u32string_view(line).substr(0, underlined));
        int y = top + glyphs.Ascent(font.family, font.pixels) + 1;
        frame.HLine(from, from + Advance(font, line[underlined]), y, ink);
    }
}

RECT ToScreen(const RECT& r, const RECT& client) { return Offset(r, client.left, client.top); }

// A raised button, with its text centred on one line.
void DrawButton(Frame& frame, const RECT& r, const Font& font, std::u16string_view text, bool isDefault, bool focused) {
    frame.Fill(r, ColorOf(SystemColor::ButtonFace));
    RECT edge = r;
    if (isDefault) {
        // A default button gets a one-pixel outline, and its bevel moves in by one pixel.
        DrawOutline(frame, r, ColorOf(SystemColor::DefaultButton));
        edge = Inset(r, 1);
    }
    DrawRaised(frame, edge);
    Marked label = Mnemonic(text, true);
    Glyphs& glyphs = Glyphs::Get();
    int width = glyphs.Width(font.family, font.pixels, label.text), height = glyphs.Height(font.family, font.pixels);
    // Centred on the whole rectangle: a 75-wide button with 31-pixel text starts 22 pixels in,
    // since integer division drops the half.
    int x = r.left + (r.right - r.left - width) / 2, top = r.top + (r.bottom - r.top - height) / 2;
    {
        // The text is clipped to inside the bevel; the block ends that clip before the focus
        // rectangle is drawn.
        Clipped inside(frame, Inset(edge, 2));
        DrawTextLine(frame, font, label.text, label.underlined, x, top, ColorOf(SystemColor::ButtonText));
    }
    if (focused) DrawFocus(frame, Inset(edge, 2));
}

void DrawStatic(Frame& frame, const Window& w, const RECT& r, const Font& font) {
    Marked label = Mnemonic(w.text, !(w.style & SS_NOPREFIX));
    // The alignment bits are compared with SS_CENTER and SS_RIGHT; any other value paints
    // left-aligned.
    UINT align = w.style & 0x3;  // SS_LEFT, SS_CENTER, SS_RIGHT
    int height = Glyphs::Get().Height(font.family, font.pixels);
    std::vector<TextLine> lines =
        BreakIntoLines(label.text, LineBreaking{static_cast<int>(r.right - r.left), 8 * Advance(font, U'x'),
                                                [&](char32_t c) { return Advance(font, c); }});
    Clipped inside(frame, r);
    int top = r.top;
    for (const TextLine& line : lines) {
        int x = align == SS_CENTER ? r.left + (r.right - r.left - line.width) / 2
                : align == SS_RIGHT ? r.right - line.width
                                    : r.left;
        // The mnemonic index counts over the whole label. It is underlined only on the line whose
        // range holds it, shifted to that line's own index.
        bool marked = label.underlined != std::u32string::npos && label.underlined >= line.start &&
                      label.underlined < line.start + line.text.size();
        DrawTextLine(frame, font, line.text, marked ? label.underlined - line.start : std::u32string::npos, x, top,
                 ColorOf(SystemColor::WindowText));
        top += height;
    }
}

// Measured: a single-line edit box's text 2 pixels in from its edge and 1
// down, scrolled so that the caret stays in view.
constexpr int kEditTextX = 2, kEditTextY = 1;

// caret and anchor are UTF-16 indices. They are clamped to the text and turned into code-point
// counts so that they match glyph positions across surrogate pairs.
void DrawEdit(Frame& frame, const Window& w, const RECT& r, const Font& font, bool focused) {
    RECT inside = r;
    // A border or client edge takes a two-pixel sunken bevel, and the text area shrinks by that
    // much.
    if (w.style & WS_BORDER || w.exStyle & WS_EX_CLIENTEDGE) {
        DrawSunken(frame, r);
        inside = Inset(r, 2);
    }
    frame.Fill(inside, ColorOf(SystemColor::Window));
    Glyphs& glyphs = Glyphs::Get();
    std::u16string shown = w.text;
    if (w.style & ES_PASSWORD) shown.assign(shown.size(), u'*');
    std::u32string text = text::Utf16ToUtf32(shown);
    auto unitsToChars = [&](size_t units) { return text::Utf16ToUtf32(std::u16string_view(shown).substr(0, units)).size(); };
    size_t caret = unitsToChars(std::min(w.caret, shown.size())), anchor = unitsToChars(std::min(w.anchor, shown.size()));
    auto xOf = [&](size_t chars) { return glyphs.Width(font.family, font.pixels, std::u32string_view(text).substr(0, chars)); };
    int room = static_cast<int>(inside.right - inside.left) - 2 * kEditTextX;
    // Scrolls only as far as the caret needs: with 100 pixels of room and the caret 130 pixels
    // into the text, the text shifts left 30 and the caret sits at the room's right end; a caret
    // inside the room gives 0.
    int scroll = std::max(0, xOf(caret) - room);
    int left = inside.left + kEditTextX - scroll, top = inside.top + kEditTextY;
    int height = glyphs.Height(font.family, font.pixels);
    Clipped clipped(frame, inside);
    size_t from = std::min(caret, anchor), to = std::max(caret, anchor);
    // A selection is drawn only while the box is focused, as three runs: before, highlighted and
    // after. Each run starts where the measured width of the text before it ends.
    if (focused && from != to) {
        glyphs.Draw(frame, font.family, font.pixels, std::u32string_view(text).substr(0, from), left, top,
                    ColorOf(SystemColor::WindowText));
        int x0 = left + xOf(from), x1 = left + xOf(to);
        frame.Fill(RECT{x0, top, x1, top + height}, ColorOf(SystemColor::Highlight));
        glyphs.Draw(frame, font.family, font.pixels, std::u32string_view(text).substr(from, to - from), x0, top,
                    ColorOf(SystemColor::HighlightText));
        glyphs.Draw(frame, font.family, font.pixels, std::u32string_view(text).substr(to), x1, top,
                    ColorOf(SystemColor::WindowText));
    } else {
        glyphs.Draw(frame, font.family, font.pixels, text, left, top, ColorOf(SystemColor::WindowText));
        if (focused) frame.VLine(left + xOf(caret), top, top + height, ColorOf(SystemColor::WindowText));
    }
}

// The icon's image nearest `size` pixels, drawn over what is there.
void DrawProgramIcon(Frame& frame, HICON icon, int size, int x, int y) {
    res::Module& module = res::Module::Current();
    const res::LoadedIcon* loaded = icon ? module.IconOf(icon) : nullptr;
    if (!loaded || loaded->images.empty()) return;
    const res::IconGroupImage* best = &loaded->images[0];
    // A stored width of 0 counts as 256.
    auto side = [](const res::IconGroupImage& i) { return i.width ? i.width : 256; };
    // Picks the image whose side is nearest `size`; among images of the same side, the one with
    // more bits per pixel wins. On a tie in distance between different sides, the earlier image is
    // kept.
    for (const auto& image : loaded->images)
        if (std::abs(side(image) - size) < std::abs(side(*best) - size) ||
            (side(image) == side(*best) && image.bitCount > best->bitCount))
            best = &image;
    const res::ResourceEntry* entry = module.Find(res::ResId::Ordinal(3), res::ResId::Ordinal(best->iconId));
    auto pixels = entry ? res::DecodeIconImage(entry->data) : std::nullopt;
    if (!pixels) return;
    // Drawn from the top-left corner and cut to `size` pixels each way, with each pixel blended by
    // its alpha.
    for (int row = 0; row < std::min(pixels->height, size); ++row)
        for (int column = 0; column < std::min(pixels->width, size); ++column) {
            const uint8_t* p = &pixels->rgba[(static_cast<size_t>(row) * pixels->width + column) * 4];
            frame.Blend(x + column, y + row, Rgb{p[0], p[1], p[2]}, p[3]);
        }
}

// The close button's cross, drawn as two diagonals.
void DrawCross(Frame& frame, const RECT& r, Rgb ink) {
    // Leaves four pixels of margin on each side: a 16 by 14 rectangle gives size 6, starting 5 and
    // 4 pixels in. A side of 8 or less gives size 0 or below, and nothing is drawn.
    int size = std::min(r.right - r.left, r.bottom - r.top) - 8;
    int x = r.left + (r.right - r.left - size) / 2, y = r.top + (r.bottom - r.top - size) / 2;
    for (int i = 0; i < size; ++i) {
        frame.Point(x + i, y + i, ink);
        frame.Point(x + i + 1, y + i, ink);
        frame.Point(x + size - 1 - i, y + i, ink);
        frame.Point(x + size - i, y + i, ink);
    }
}

Font CaptionFont(UINT codePage) { return Font{ResolveFace(kMessageFace, codePage), PointsToPixels(kMessageFontPoints)}; }

// The frame and caption around a window's client area; the face inside.
void DrawWindow(Frame& frame, const RECT& window, const RECT& client, std::u16string_view caption, HICON icon,
                bool okButton, bool active, UINT codePage) {
    frame.Fill(window, ColorOf(SystemColor::ButtonFace));
    DrawWindowFrame(frame, window);
    // A window whose client starts within the frame width of its top has no caption; ActionAt
    // tests the same condition.
    if (client.top - window.top <= kDialogFrame) return;
    RECT bar{window.left + kDialogFrame, window.top + kDialogFrame, window.right - kDialogFrame,
             window.top + kDialogFrame + kCaptionBar};
    frame.Fill(bar, ColorOf(active ? SystemColor::ActiveCaption : SystemColor::InactiveCaption));
    Font font = CaptionFont(codePage);
    int x = bar.left + 2;
    if (icon) {
        DrawProgramIcon(frame, icon, 16, x, bar.top + 1);
        x += 17;
    }
    // The buttons at the right: close, and OK before it.
    CaptionButtons buttons = CaptionButtonsOf(window);
    RECT close = buttons.close;
    DrawButton(frame, close, font, u"", false, false);
    DrawCross(frame, close, ColorOf(SystemColor::ButtonText));
    LONG textRight = close.left - 2;
    if (okButton) {
        RECT ok = buttons.ok;
        DrawButton(frame, ok, Font{font.family, font.pixels - 2}, u"OK", false, false);
        textRight = ok.left - 2;
    }
    Glyphs& glyphs = Glyphs::Get();
    // The title is clipped between the icon and the first caption button, so a long caption is cut
    // off rather than drawn under them.
    Clipped title(frame, RECT{x, bar.top, textRight, bar.bottom});
    glyphs.Draw(frame, font.family, font.pixels, text::Utf16ToUtf32(caption), x + 1,
                bar.top + (kCaptionBar - glyphs.Height(font.family, font.pixels)) / 2,
                ColorOf(active ? SystemColor::CaptionText : SystemColor::InactiveCaptionText), true);
}

void DrawDialog(Frame& frame, const ScreenView& view, const Window& dialog, bool active, UINT codePage) {
    RECT client = dialog.ClientArea();
    DrawWindow(frame, dialog.pixels, client, dialog.text, dialog.icons[ICON_SMALL], dialog.exStyle & WS_EX_CAPTIONOKBTN,
               active, codePage);
    Font font{dialog.fontFamily, dialog.fontPixels};
    HWND focus = view.Focus();
    // The default button: the focused push button, else the one the template marks.
    const Window* focusedButton = nullptr;
    for (const Window* c : dialog.children)
        if (c->handle == focus && c->kind == WindowKind::Button) focusedButton = c;
    // Controls are clipped to the client area and drawn in list order, so a later child paints
    // over an earlier one.
    Clipped inside(frame, client);
    for (const Window* c : dialog.children) {
        if (!c->Visible()) continue;
        RECT r = ToScreen(c->pixels, client);
        bool focused = active && c->handle == focus;
        switch (c->kind) {
            case WindowKind::Button: {
                // Inactive dialogs show no default outline at all.
                bool isDefault = active && (focusedButton ? focusedButton == c : (c->style & 0xF) == BS_DEFPUSHBUTTON);
                DrawButton(frame, r, font, c->text, isDefault, focused);
                break;
            }
            case WindowKind::Edit: DrawEdit(frame, *c, r, font, focused); break;
            case WindowKind::Static: DrawStatic(frame, *c, r, font); break;
            default: break;
        }
    }
}

void DrawBox(Frame& frame, const MessageBoxState& box, bool active, UINT codePage) {
    const MessageBoxPixels& laid = box.layout;
    DrawWindow(frame, laid.window, laid.client, box.caption, nullptr, false, active, codePage);
    Font font = CaptionFont(codePage);
    Clipped inside(frame, laid.client);
    if (laid.icon) DrawBoxIcon(frame, box.type, laid.client.left + laid.icon->left, laid.client.top + laid.icon->top);
    int top = laid.client.top + laid.text.top;
    for (const TextLine& line : laid.lines) {
        DrawTextLine(frame, font, line.text, std::u32string::npos, laid.client.left + laid.text.left, top,
                 ColorOf(SystemColor::WindowText));
        top += laid.lineHeight;
    }
    // The OK button has the focus and is the default.
    DrawButton(frame, ToScreen(laid.button, laid.client), font, codePage == 936 ? u"确定" : u"OK", active, active);
}

}  // namespace

// Repeats DrawEdit's geometry (border inset, password masking, caret scroll), so edits to one must
// be made in the other. Each boundary from 0 to the text's length is measured, and the one nearest
// x wins, with ties going to the earlier. The count of code points is then turned back into UTF-16
// units.
size_t EditCaretAt(const Window& dialog, const Window& edit, int x) {
    RECT r = ToScreen(edit.pixels, dialog.ClientArea());
    RECT inside = edit.style & WS_BORDER || edit.exStyle & WS_EX_CLIENTEDGE ? Inset(r, 2) : r;
    Font font{dialog.fontFamily, dialog.fontPixels};
    Glyphs& glyphs = Glyphs::Get();
    std::u16string shown = edit.text;
    if (edit.style & ES_PASSWORD) shown.assign(shown.size(), u'*');
    std::u32string text = text::Utf16ToUtf32(shown);
    auto xOf = [&](size_t chars) { return glyphs.Width(font.family, font.pixels, std::u32string_view(text).substr(0, chars)); };
    size_t caret = text::Utf16ToUtf32(std::u16string_view(shown).substr(0, std::min(edit.caret, shown.size()))).size();
    int room = static_cast<int>(inside.right - inside.left) - 2 * kEditTextX;
    // The scroll comes from the current caret, as in DrawEdit, before the click moves it.
    int left = inside.left + kEditTextX - std::max(0, xOf(caret) - room);
    size_t best = 0;
    for (size_t i = 1; i <= text.size(); ++i)
        if (std::abs(left + xOf(i) - x) < std::abs(left + xOf(best) - x)) best = i;
    return text::Utf32ToUtf16(std::u32string_view(text).substr(0, best)).size();
}

std::optional<std::string> PaintScreen(const ScreenView& view, UINT codePage, Frame& frame) {
    // The clip spans the whole frame before anything is drawn; the draws below narrow it for their
    // own parts.
    frame.SetClip(RECT{0, 0, frame.Width(), frame.Height()});
    frame.Fill(RECT{0, 0, frame.Width(), frame.Height()}, ColorOf(SystemColor::Desktop));
    const auto& layers = view.Layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        // Only the last layer, the one in front, is painted active.
        bool active = i + 1 == layers.size();
        if (layers[i].box) {
            // A font that can't be made ready stops the painting with its error and leaves the
            // frame part-painted.
            if (auto error = Glyphs::Get().Ready(CaptionFont(codePage).family)) return error;
            DrawBox(frame, *layers[i].box, active, codePage);
        } else if (const Window* dialog = view.Find(layers[i].dialog)) {
            if (auto error = Glyphs::Get().Ready(dialog->fontFamily)) return error;
            if (auto error = Glyphs::Get().Ready(CaptionFont(codePage).family)) return error;
            DrawDialog(frame, view, *dialog, active, codePage);
        }
    }
    return std::nullopt;
}

}  // namespace ce::paint
