/*
 * Holds the help for each screen in one table, one entry per Screen, and looks entries up by
 * screen. KeysLine gives the one-line summary, with a recording note added on the dialog and
 * message box screens. PaintHelp word-wraps each paragraph of the full text and draws it in a box
 * centred on the canvas. ScreenKeys::Take handles the keys common to every screen and keeps
 * whether help is open in help_, which the caller reads through helpOpen to know when to call
 * PaintHelp.
 */
#include "console/screen_help.h"

#include <algorithm>
#include <vector>

#include "console/message_box_layout.h"
#include "console/text_cells.h"
#include "text/utf.h"

namespace ce::console {

namespace {

struct Help {
    Screen screen;
    const char16_t* title;
    const char16_t* line;
    const char16_t* text;  // paragraphs, one a line
};

// Each Screen has one entry here; a screen left out would get the first entry's help, the home
// screen's.
const Help kHelp[] = {
    {Screen::Home, u"The home screen",
     u"Up, Down: choose. Enter: start. Esc or q: turn off. F1 or ?: help.",
     u"Up, Down, Tab, Shift-Tab: choose a program.\n"
     u"Enter, Space or a click: start it. When it ends the terminal suspends; a key wakes it.\n"
     u"Esc or q: turn the terminal off and leave.\n"
     u"Ctrl-Z: stop terminal-sim; fg brings it back. Ctrl-L: redraw."},
    {Screen::Dialog, u"A program's dialog",
     u"Tab: next control. Enter: press. Esc: Cancel. F1: help.",
     u"Tab, Shift-Tab: the next or previous control.\n"
     u"Arrows on a button: the next or previous button.\n"
     u"Enter: press the focused button; elsewhere OK. Space: press the focused button (unless a label marks the space with &). Esc: Cancel.\n"
     u"In the edit box: type or paste to replace the selection; Left, Right, Home, End, Backspace, Delete.\n"
     u"The mouse: click a button, the edit box, or the caption's [OK] and [x].\n"
     u"F2, when recording (--record FILE): add a check of what is in front: the focus, and the edit box's text.\n"
     u"Ctrl-C: stop the program. Ctrl-Z: stop terminal-sim. Ctrl-L: redraw. ? opens this help outside the edit box."},
    {Screen::MessageBox, u"A message box",
     u"Enter, Space or Esc: OK. F1 or ?: help.",
     u"Enter, Space, Esc or a click on [ OK ]: press OK and close the box.\n"
     u"The dialog behind it takes nothing until then.\n"
     u"F2, when recording (--record FILE): add a check of the box's text.\n"
     u"Ctrl-C: stop the program. Ctrl-L: redraw."},
    {Screen::Busy, u"The program is busy",
     u"Busy: input dropped. F1: help.",
     u"The program is waiting (a driver request that takes time) and reads no input, as on the terminal: "
     u"what is typed or clicked now is dropped, and the status line counts it.\n"
     u"The bar at the bottom of the case shows how long the wait is.\n"
     u"Ctrl-C: stop the program."},
    {Screen::Suspended, u"The terminal is suspended",
     u"The terminal is suspended: a key wakes it. F1 or ?: help.",
     u"The program asked the HAL to power the terminal down at its exit.\n"
     u"Any key or a click wakes the terminal, and the program's exit goes on.\n"
     u"Ctrl-C: stop the program."},
};

// A linear search of the small table; no match falls back to kHelp[0].
const Help& Of(Screen screen) {
    for (const auto& h : kHelp)
        if (h.screen == screen) return h;
    return kHelp[0];
}

}  // namespace

std::u16string KeysLine(Screen screen, bool recording) {
    std::u16string line = Of(screen).line;
    // Checks are of a dialog or a box: the other screens have nothing to check.
    if (recording && (screen == Screen::Dialog || screen == Screen::MessageBox)) line = u"Recording. " + line + u" F2: check.";
    return line;
}

std::u16string HelpTitle(Screen screen) { return Of(screen).title; }

void PaintHelp(Canvas& c, Screen screen) {
    const Help& help = Of(screen);
    // The box is at most 64 cells wide and leaves two cells of canvas on each side; an 80-column
    // canvas gives width 64 and box.x 8. Below 10 cells there is no room to draw it at all.
    int width = std::min(c.width() - 4, 64);
    if (width < 10) return;
    std::vector<std::u32string> lines;
    std::u32string text = text::Utf16ToUtf32(help.text);
    size_t start = 0;
    // `<=` lets the last paragraph, the one after the final '\n', be wrapped too; once end reaches
    // text.size(), start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        // The border and one cell of padding on each side leave width - 4 cells for the text, the
        // same limit the Put calls below use.
        for (auto& line : WrapText(std::u32string_view(text).substr(start, end - start), width - 4))
            lines.push_back(std::move(line));
        start = end + 1;
    }
    lines.push_back(U"");
    lines.push_back(U"Any key closes this help.");
    // Two rows more than the lines, for the top and bottom border, but never taller than the
    // canvas; lines that then do not fit are dropped by the loop's bound on the last row inside
    // the border.
    int height = std::min(static_cast<int>(lines.size()) + 2, c.height());
    CellRect box{(c.width() - width) / 2, std::max(0, (c.height() - height) / 2), width, height};
    DrawBox(c, box, Style::Help);
    // The title is written into the top border, set off by a space on each side.
    c.Put(box.x + 2, box.y, U" " + text::Utf16ToUtf32(help.title) + U" ", Style::HelpTitle, width - 4);
    for (int i = 0; i < static_cast<int>(lines.size()) && box.y + 1 + i < box.Bottom() - 1; ++i)
        c.Put(box.x + 2, box.y + 1 + i, lines[i], Style::Help, width - 4);
}

bool ScreenKeys::Take(const Input& in, bool typing, Display& display) {
    // Only keys, typed text and clicks count; any other kind of input is left to the caller.
    if (in.kind != Input::Kind::Key && in.kind != Input::Kind::Text && in.kind != Input::Kind::Click) return false;
    if (help_) {
        // While help is open, the next input only closes it: F1 or '?' then close the box rather
        // than open it again.
        help_ = false;
        return true;
    }
    // '?' opens help only when the user is not typing, so in an edit box it stays ordinary text.
    if ((in.kind == Input::Kind::Key && in.key == kKeyF1) || (in.kind == Input::Kind::Text && in.text == U"?" && !typing)) {
        help_ = true;
        return true;
    }
    if (in.kind == Input::Kind::Key && in.key == kKeyRedraw) {
        display.Redraw();
        return true;
    }
    return false;
}

}  // namespace ce::console
