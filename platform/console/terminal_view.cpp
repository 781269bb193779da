/*
 * Paints the simulated terminal onto a Canvas, in cell coordinates. PaintFrame draws the case, the
 * busy bar along its bottom edge, the side panel (hardware rows, the end of the debug output, the
 * keys line) and the status line beneath. PaintWindows, PaintHome and PaintSuspended fill the
 * screen area inside the case. Window and message box layouts come in screen-relative cells, and
 * OnScreen shifts them by kScreen's offset. PaintWindows paints the modal layers back to front and
 * returns a caret position only from the dialog in front.
 */
#include "console/terminal_view.h"

#include <algorithm>
#include <cstdio>

#include "console/message_box_layout.h"
#include "console/text_cells.h"
#include "text/byte_text.h"
#include "text/utf.h"
#include "wm/screen_view.h"

namespace ce::console {

namespace {

// Row 0 is the case's top border; column 0 is its left border, and column 1 is one cell of the
// case's face.
const CellRect kScreen{2, 1, kScreenColumns, kScreenRows};


CellRect OnScreen(const CellRect& r) { return CellRect{r.x + kScreen.x, r.y + kScreen.y, r.w, r.h}; }

// Text within a cell rectangle: left, centred or right.
void PutAligned(Canvas& c, const CellRect& r, std::u32string_view text, Style style, int align) {
    int width = std::min(TextWidth(text), r.w);
    // align 0 is left, 1 centred, 2 right. The width is clipped to r.w, so a centred text never
    // starts left of r.x; with r.w 20 and a text 6 cells wide, x = r.x + 7.
    int x = align == 0 ? r.x : align == 1 ? r.x + (r.w - width) / 2 : r.Right() - width;
    c.Put(x, r.y, text, style, r.w - (x - r.x));
}

// Tenths are truncated, not rounded: 12345 ms gives "12.3 s".
std::u32string Seconds(int64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%lld s", static_cast<long long>(ms / 1000),
                  static_cast<long long>(ms % 1000 / 100));
    return text::Utf8ToUtf32(text);
}

// A label's or button's text as Win32 draws it: '&' marks the next character
// as the mnemonic and is not shown; "&&" shows one '&'.
std::u32string WithoutPrefixes(const std::u32string& text) {
    std::u32string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // "Save &As" shows "Save As"; with "&&" the index moves onto the second '&', which is
        // kept; a '&' as the last character is shown as it is.
        if (text[i] == U'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

void PaintControl(Canvas& c, const CellRect& client, const Window& w, bool focused,
                  const std::map<HWND, EditField>& edits, std::optional<std::pair<int, int>>& caret) {
    if (!w.Visible()) return;
    // LayOutControl's cells are relative to the client area, so the client's origin is added. Only
    // the right edge is clipped; a control is dropped only when its top row is below the client
    // area.
    CellRect r = LayOutControl(w);
    r.x += client.x;
    r.y += client.y;
    // Clipped to the dialog's client area.
    if (r.Right() > client.Right()) r.w = client.Right() - r.x;
    if (r.w <= 0 || r.y >= client.Bottom()) return;
    std::u32string text = text::Utf16ToUtf32(w.text);
    if (w.kind == WindowKind::Button || (w.kind == WindowKind::Static && !(w.style & SS_NOPREFIX)))
        text = WithoutPrefixes(text);
    switch (w.kind) {
        case WindowKind::Static: {
            // The low two style bits choose the alignment; any value other than SS_CENTER or
            // SS_RIGHT draws the text left-aligned.
            int align = (w.style & 0x3) == SS_CENTER ? 1 : (w.style & 0x3) == SS_RIGHT ? 2 : 0;
            PutAligned(c, r, text, Style::Window, align);
            break;
        }
        case WindowKind::Button: {
            Style style = focused ? Style::FocusedButton : Style::Button;
            // The same room either side of the text: a button one cell too
            // wide for that gives its last cell back to the dialog's face.
            if ((r.w - 2 - std::min(TextWidth(text), r.w - 2)) % 2 && r.w > 3) --r.w;
            c.Fill(r, style);
            c.Put(r.x, r.y, U"[", style);
            c.Put(r.Right() - 1, r.y, U"]", style);
            PutAligned(c, CellRect{r.x + 1, r.y, r.w - 2, 1}, text, style, 1);
            break;
        }
        case WindowKind::Edit: {
            Style style = focused ? Style::FocusedEdit : Style::Edit;
            c.Fill(r, style);
            auto it = edits.find(w.handle);
            if (it != edits.end()) {
                // The view's selection and caret columns are used as offsets from r.x.
                EditField::View v = it->second.Visible();
                c.Put(r.x, r.y, v.text, style, r.w);
                // The selection shows only in the focused box, as the edit control shows it.
                if (focused && v.selectionTo > v.selectionFrom)
                    c.SetStyle(CellRect{r.x + v.selectionFrom, r.y, std::min(v.selectionTo, r.w) - v.selectionFrom, 1},
                               Style::Selected);
                if (focused) caret = std::pair{r.x + std::min(v.caretColumn, r.w - 1), r.y};
            } else {
                // An edit box with no EditField shows its window text.
                c.Put(r.x, r.y, text, style, r.w);
            }
            break;
        }
        default: break;
    }
}

void PaintDialog(Canvas& c, const Window& dialog, HWND focus, const std::map<HWND, EditField>& edits,
                 std::optional<std::pair<int, int>>& caret) {
    DialogCells d = LayOutDialog(dialog);
    DrawBox(c, OnScreen(d.frame), Style::Window);
    CellRect caption = OnScreen(d.caption);
    c.Fill(CellRect{caption.x - 1, caption.y, caption.w + 2, 1}, Style::Caption);
    // The caption text ends one cell before the leftmost caption button; with no buttons it ends
    // one cell before caption.Right().
    int buttonsFrom = caption.Right();
    if (d.okButton) {
        CellRect ok = OnScreen(*d.okButton);
        c.Put(ok.x, ok.y, U"[OK]", Style::CaptionButton);
        buttonsFrom = std::min(buttonsFrom, ok.x);
    }
    if (d.closeButton) {
        CellRect close = OnScreen(*d.closeButton);
        c.Put(close.x, close.y, U"[x]", Style::CaptionButton);
        buttonsFrom = std::min(buttonsFrom, close.x);
    }
    c.Put(caption.x, caption.y, text::Utf16ToUtf32(dialog.text), Style::Caption, buttonsFrom - caption.x - 1);
    CellRect client = OnScreen(d.client);
    for (const Window* control : dialog.children)
        PaintControl(c, client, *control, control->handle == focus, edits, caret);
}

void PaintMessageBox(Canvas& c, const MessageBoxState& box) {
    // The layout is given the whole screen size, so the box is placed within the screen.
    MessageBoxCells m = LayOutMessageBox(box.text, box.caption, box.type, kScreenColumns, kScreenRows);
    // A colour of its own and a shadow set the box apart from the dialog under it.
    CellRect frame = OnScreen(m.frame);
    // The shadow is one cell to the right and one below, each moved one cell along the frame. It
    // is clipped to the screen so it never darkens the case; a box touching the screen's right
    // edge gets no right shadow, since its width becomes 0.
    CellRect right{frame.Right(), frame.y + 1, 1, frame.h}, below{frame.x + 1, frame.Bottom(), frame.w, 1};
    for (CellRect shadow : {right, below}) {
        shadow.w = std::min(shadow.Right(), kScreen.Right()) - shadow.x;
        shadow.h = std::min(shadow.Bottom(), kScreen.Bottom()) - shadow.y;
        if (shadow.w > 0 && shadow.h > 0) c.SetStyle(shadow, Style::Shadow);
    }
    DrawBox(c, frame, Style::MessageBox);
    CellRect caption = OnScreen(m.caption);
    c.Fill(CellRect{caption.x - 1, caption.y, caption.w + 2, 1}, Style::Caption);
    c.Put(caption.x, caption.y, text::Utf16ToUtf32(box.caption), Style::Caption, caption.w);
    // The icon sits on the first row of text, at the column the layout gives it.
    if (m.exclamation) c.Put(m.iconX + kScreen.x, m.textY + kScreen.y, U" ! ", Style::Icon);
    for (size_t i = 0; i < m.lines.size(); ++i)
        c.Put(m.textX + kScreen.x, m.textY + kScreen.y + static_cast<int>(i), m.lines[i], Style::MessageBox);
    CellRect ok = OnScreen(m.okButton);
    c.Put(ok.x, ok.y, U"[ OK ]", Style::FocusedButton);
}

// The debug text's last lines, zero characters shown as ␀, and the bytes
// behind text written one character a byte.
std::vector<std::u32string> DebugLines(const std::u16string& debug, int width, int rows) {
    std::u32string visible;
    for (char32_t ch : text::Utf16ToUtf32(debug)) visible += ch == 0 ? U'␀' : ch;
    // When BytesBehind gives a value, it is added as one more paragraph after the text.
    if (auto bytes = text::BytesBehind(debug))
        visible += U"\n(written one character a byte: " + text::Utf8ToUtf32(*bytes) + U")";
    std::vector<std::u32string> lines = WrapText(visible, width);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (static_cast<int>(lines.size()) > rows) lines.erase(lines.begin(), lines.end() - rows);
    return lines;
}

// The keys line in lines of at most `width` cells, broken between its
// sentences ("Tab: next control.") where they fit, at words where one does not.
std::vector<std::u32string> WrapSentences(std::u32string_view text, int width) {
    std::vector<std::u32string> lines;
    std::u32string line;
    while (!text.empty()) {
        // Each sentence keeps its period; remove_prefix skips the sentence and the space after it,
        // and for the last sentence, found as npos, it removes only what is left. With width 20,
        // "Up, Down: choose. Enter: start." gives "Up, Down: choose." (17 cells) and then "Enter:
        // start.", because joining them needs 31.
        size_t end = text.find(U". ");
        std::u32string_view sentence = text.substr(0, end == std::u32string_view::npos ? text.size() : end + 1);
        text.remove_prefix(std::min(text.size(), sentence.size() + 1));
        std::u32string joined = line.empty() ? std::u32string(sentence) : line + U" " + std::u32string(sentence);
        if (TextWidth(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        auto pieces = WrapText(sentence, width);
        for (size_t i = 0; i + 1 < pieces.size(); ++i) lines.push_back(pieces[i]);
        // A sentence too long for one line is wrapped at words; its last piece stays open, so the
        // next sentence can join it.
        if (!pieces.empty()) line = pieces.back();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

CellRect ScreenArea() { return kScreen; }

Canvas CanvasFor(std::pair<int, int> size) {
    // A terminal smaller than the picture still gets a canvas of the minimum size.
    return Canvas(std::max(size.first, kMinimumColumns), std::max(size.second, kMinimumRows));
}

void PaintFrame(Canvas& c, const FrameState& f) {
    c.Fill(CellRect{0, 0, c.width(), c.height()}, Style::Normal);
    DrawBox(c, CellRect{0, 0, kCaseWidth, kCaseHeight}, Style::Bezel);
    c.Put(2, 0, U" Handheld terminal ", Style::BezelLabel);

    // The bottom of the case shows the busy bar while the program is busy.
    if (f.busy) {
        // total is at least 1 so the division below never divides by zero, and elapsed is clamped
        // to total so the bar never overfills; 1500 of 6000 ms on a 40-cell bar gives 10 '#'.
        int total = static_cast<int>(std::max<int64_t>(f.busy->totalMs, 1));
        int elapsed = static_cast<int>(std::min<int64_t>(f.busy->elapsedMs, total));
        std::u32string label = U" busy " + Seconds(elapsed) + U" of " + Seconds(total) + U" ";
        // The case's width, less two cells at each end, the label and the two brackets.
        int barWidth = kCaseWidth - 4 - TextWidth(label) - 2;
        int filled = barWidth * elapsed / total;
        int x = 2;
        // Put returns the cells it wrote, which moves x past the label and then past '['.
        x += c.Put(x, kCaseHeight - 1, label, Style::BusyText);
        x += c.Put(x, kCaseHeight - 1, U"[", Style::BusyText);
        c.Fill(CellRect{x, kCaseHeight - 1, filled, 1}, Style::Busy, U'#');
        c.Fill(CellRect{x + filled, kCaseHeight - 1, barWidth - filled, 1}, Style::BusyText, U'.');
        c.Put(x + barWidth, kCaseHeight - 1, U"]", Style::BusyText);
    }

    // The panel beside the case.
    int px = kCaseWidth + 1, width = c.width() - px - 1;
    int y = 0;
    c.Put(px, y++, U"Simulated hardware", Style::PanelTitle, width);
    int labelWidth = 0;
    for (const auto& row : f.hardware) labelWidth = std::max(labelWidth, TextWidth(text::Utf16ToUtf32(row.label)));
    // The label column is the widest label plus a space. For example, a widest label of 10 cells
    // on a 40-cell panel gives 11.
    labelWidth = std::min(labelWidth + 1, width - 12);  // values keep a dozen cells at least
    for (const auto& row : f.hardware) {
        c.Put(px, y, text::Utf16ToUtf32(row.label), Style::Panel, labelWidth - 1);
        for (const auto& line : WrapText(text::Utf16ToUtf32(row.value), width - labelWidth)) {
            // Values stop above the case's bottom row, which the keys line owns.
            if (y >= kCaseHeight - 1) break;
            c.Put(px + labelWidth, y++, line, Style::PanelValue, width - labelWidth);
        }
    }
    ++y;
    auto keys = WrapSentences(text::Utf16ToUtf32(f.keys), width);
    // The keys line's last row is the case's bottom row, kCaseHeight - 1.
    int keysTop = kCaseHeight - static_cast<int>(keys.size());
    // The debug section is shown only if its title and at least one line fit with a blank row left
    // above the keys; then keysTop - 1 - y is at least 1.
    if (y < keysTop - 2) {
        c.Put(px, y++, U"Kernel debug output", Style::PanelTitle, width);
        for (const auto& line : DebugLines(f.debugOutput, width, keysTop - 1 - y)) c.Put(px, y++, line, Style::Panel, width);
    }
    for (size_t i = 0; i < keys.size(); ++i) c.Put(px, keysTop + static_cast<int>(i), keys[i], Style::Panel, width);

    // The status line wraps at words into what rows there are under the case;
    // a line that still does not fit ends in "…".
    auto status = WrapText(text::Utf16ToUtf32(f.status), c.width() - 2);
    // At least one row, since the canvas is never shorter than kMinimumRows.
    int rows = c.height() - kCaseHeight;
    for (int i = 0; i < static_cast<int>(status.size()) && i < rows; ++i) {
        std::u32string line = status[i];
        // The last row, when more lines did not fit, loses its last character to the "…".
        if (i == rows - 1 && static_cast<int>(status.size()) > rows) line = line.substr(0, line.size() > 1 ? line.size() - 1 : 0) + U"…";
        c.Put(1, kCaseHeight + i, line, Style::Status, c.width() - 2);
    }
}

std::optional<std::pair<int, int>> PaintWindows(Canvas& c, const ScreenView& windows,
                                                const std::map<HWND, EditField>& edits) {
    c.Fill(kScreen, Style::Desktop);
    std::optional<std::pair<int, int>> caret;
    const auto& modals = windows.Layers();
    // Layers are painted outermost first, each over the last. Only the front layer's caret is
    // kept, so a dialog behind a message box shows no caret.
    for (size_t i = 0; i < modals.size(); ++i) {
        bool front = i + 1 == modals.size();
        if (modals[i].box) {
            PaintMessageBox(c, *modals[i].box);
        } else if (const Window* dialog = windows.Find(modals[i].dialog)) {
            std::optional<std::pair<int, int>> dialogCaret;
            PaintDialog(c, *dialog, windows.Focus(), edits, dialogCaret);
            if (front) caret = dialogCaret;
        }
    }
    return caret;
}

// Rows every second line from the screen's sixth row, eight cells in from each side; index 2 is at
// kScreen.y + 9.
CellRect HomeItem(int index) { return CellRect{kScreen.x + 8, kScreen.y + 5 + 2 * index, kScreenColumns - 16, 1}; }

void PaintHome(Canvas& c, const std::vector<std::u16string>& programs, int selected, const std::u16string& about) {
    c.Fill(kScreen, Style::Desktop);
    PutAligned(c, CellRect{kScreen.x, kScreen.y + 2, kScreen.w, 1}, U"Programs", Style::Desktop, 1);
    for (size_t i = 0; i < programs.size(); ++i) {
        CellRect r = HomeItem(static_cast<int>(i));
        Style style = static_cast<int>(i) == selected ? Style::Selected : Style::Button;
        c.Fill(r, style);
        PutAligned(c, r, text::Utf16ToUtf32(programs[i]), style, 1);
    }
    // The about text starts a row below where one more program would stand, and lines past the
    // screen's bottom are dropped.
    CellRect below = HomeItem(static_cast<int>(programs.size()));
    int y = below.y + 1;
    for (const auto& line : WrapText(text::Utf16ToUtf32(about), kScreen.w - 4))
        if (y < kScreen.Bottom()) PutAligned(c, CellRect{kScreen.x, y++, kScreen.w, 1}, line, Style::Desktop, 1);
}

void PaintSuspended(Canvas& c) {
    // The whole screen goes dark; the two lines sit at fixed rows 10 and 12, centred.
    c.Fill(kScreen, Style::Dark);
    PutAligned(c, CellRect{kScreen.x, kScreen.y + 10, kScreen.w, 1}, U"The terminal is suspended.", Style::Dark, 1);
    PutAligned(c, CellRect{kScreen.x, kScreen.y + 12, kScreen.w, 1}, U"Press a key to wake it.", Style::Dark, 1);
}

}  // namespace ce::console
