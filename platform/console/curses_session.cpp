#include "console/curses_session.h"

#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "console/message_box_layout.h"
#include "console/terminal_view.h"
#include "console/tty_guard.h"
#include "kernel/clock.h"
#include "text/excerpt.h"
#include "text/utf.h"

namespace ce::console {

namespace {

bool g_active = false;

// Mouse clicks reported in the SGR form, and bracketed paste.
const char kInputModesOn[] = "\033[?1000h\033[?1006h\033[?2004h";
const char kInputModesOff[] = "\033[?2004l\033[?1006l\033[?1000l";
// How long the rest of an escape sequence, or of a paste, may take to come.
constexpr int kEscapeWaitMs = 25;
constexpr int kPasteWaitMs = 1000;

void UseUtf8Locale() {
    setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    if (!codeset || std::strcmp(codeset, "UTF-8") != 0) setlocale(LC_CTYPE, "C.UTF-8");
}

short g_pairs = 0;

enum Pair : short {
    kPairBezel = 1, kPairDesktop, kPairWindow, kPairCaption, kPairCaptionButton, kPairButton, kPairEdit,
    kPairIcon, kPairBusy, kPairBusyText, kPairPanelTitle, kPairDark, kPairSelected, kPairMessageBox, kPairShadow,
    kPairHelp,
};

void InitColours() {
    // Colours need tables of their own: without the memory for them the
    // screen goes on in black and white (ncurses must not go on to use them).
    if (!has_colors() || start_color() != OK || use_default_colors() != OK) return;
    init_pair(kPairBezel, COLOR_CYAN, -1);
    init_pair(kPairDesktop, COLOR_BLACK, COLOR_CYAN);
    init_pair(kPairWindow, COLOR_BLACK, COLOR_WHITE);
    init_pair(kPairCaption, COLOR_WHITE, COLOR_BLUE);
    init_pair(kPairCaptionButton, COLOR_YELLOW, COLOR_BLUE);
    init_pair(kPairButton, COLOR_BLACK, COLOR_WHITE);
    init_pair(kPairEdit, COLOR_BLUE, COLOR_WHITE);
    init_pair(kPairIcon, COLOR_WHITE, COLOR_RED);
    init_pair(kPairBusy, COLOR_GREEN, -1);
    init_pair(kPairBusyText, COLOR_YELLOW, -1);
    init_pair(kPairPanelTitle, COLOR_CYAN, -1);
    init_pair(kPairDark, COLOR_WHITE, COLOR_BLACK);
    init_pair(kPairSelected, COLOR_WHITE, COLOR_BLUE);
    init_pair(kPairMessageBox, COLOR_BLACK, COLOR_YELLOW);
    init_pair(kPairShadow, COLOR_BLACK, COLOR_BLACK);
    init_pair(kPairHelp, COLOR_WHITE, COLOR_MAGENTA);
    g_pairs = kPairHelp;
}

attr_t Attributes(Style s, short& pair) {
    bool colour = g_pairs > 0;
    auto p = [&](short n) { pair = colour ? n : 0; };
    pair = 0;
    switch (s) {
        case Style::Normal: return A_NORMAL;
        case Style::Bezel: p(kPairBezel); return A_NORMAL;
        case Style::BezelLabel: p(kPairBezel); return A_BOLD;
        case Style::Desktop: p(kPairDesktop); return A_NORMAL;
        case Style::Window: p(kPairWindow); return A_NORMAL;
        case Style::Caption: p(kPairCaption); return colour ? A_BOLD : A_REVERSE;
        case Style::CaptionButton: p(kPairCaptionButton); return colour ? A_BOLD : A_REVERSE;
        case Style::Button: p(kPairButton); return A_NORMAL;
        case Style::FocusedButton: p(kPairButton); return A_REVERSE | A_BOLD;
        case Style::Edit: p(kPairEdit); return A_UNDERLINE;
        case Style::FocusedEdit: p(kPairEdit); return A_UNDERLINE | A_BOLD;
        case Style::Icon: p(kPairIcon); return A_BOLD;
        case Style::Busy: p(kPairBusy); return A_BOLD;
        case Style::BusyText: p(kPairBusyText); return A_BOLD;
        case Style::Status: return A_BOLD;
        case Style::Panel: return A_NORMAL;
        case Style::PanelTitle: p(kPairPanelTitle); return A_BOLD | A_UNDERLINE;
        case Style::PanelValue: return A_BOLD;
        case Style::Dark: p(kPairDark); return A_DIM;
        case Style::Selected: p(kPairSelected); return colour ? A_BOLD : A_REVERSE;
        case Style::MessageBox: p(kPairMessageBox); return A_NORMAL;
        case Style::Shadow: p(kPairShadow); return colour ? A_NORMAL : A_DIM;
        case Style::Help: p(kPairHelp); return colour ? A_NORMAL : A_REVERSE;
        case Style::HelpTitle: p(kPairHelp); return A_BOLD | (colour ? A_NORMAL : A_REVERSE);
    }
    return A_NORMAL;
}

}  // namespace

namespace {

// Whether ncurses has a description of `term`, looked up where it looks:
// when it has one and still cannot start, something else is short.
bool TerminfoKnows(const char* term) {
    if (!*term || std::strchr(term, '/')) return false;
    std::vector<std::string> folders;
    if (const char* own = std::getenv("TERMINFO")) folders.emplace_back(own);
    if (const char* home = std::getenv("HOME")) folders.push_back(std::string(home) + "/.terminfo");
    if (const char* list = std::getenv("TERMINFO_DIRS"))
        for (const char* p = list; *p;) {
            const char* end = std::strchr(p, ':');
            folders.emplace_back(p, end ? end - p : std::strlen(p));
            p = end ? end + 1 : p + std::strlen(p);
        }
    for (const char* f : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) folders.emplace_back(f);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(term[0]));
    for (const auto& folder : folders)
        for (const std::string& sub : {std::string(1, term[0]), std::string(hex)})
            if (access((folder + "/" + sub + "/" + term).c_str(), R_OK) == 0) return true;
    return false;
}

}  // namespace

std::optional<std::string> CursesSession::Start() {
    if (g_active) return std::nullopt;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return std::string("standard input and output are not a terminal");
    const char* term = std::getenv("TERM");
    if (!term || !*term || std::strcmp(term, "dumb") == 0) return std::string("TERM names no terminal that can show the screen");
    UseUtf8Locale();
    // Out of memory while it starts, ncurses ends the process itself (from
    // inside newterm), or crashes: the room it needs is made sure of first.
    constexpr size_t kScreenRoom = 2u << 20;
    if (void* room = std::malloc(kScreenRoom)) {
        std::free(room);
    } else {
        return std::string("not enough memory to start the screen");
    }
    // Ours first, so that ncurses leaves the terminating, stop and resize
    // signals to us; and on, so that a crash while ncurses starts gives the
    // terminal back too.
    tty::Install();
    tty::SetActive(true);
    if (!newterm(nullptr, stdout, stdin)) {
        tty::SetActive(false);
        std::string named = "the terminal \"" + text::Shown(std::string_view(term)) + "\"";
        if (TerminfoKnows(term)) return "ncurses knows " + named + " but could not start on it: not enough memory?";
        return named + " is not known to ncurses";
    }
    // No atexit here: a program's exit-time code still uses the screen after
    // everything registered now has run. Its exit report ends the session.
    g_active = true;
    cbreak();  // Ctrl-C still interrupts
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    InitColours();
    // Clicks are reported (SGR), and pasted text arrives bracketed, so that it can be taken whole.
    std::fputs(kInputModesOn, stdout);
    std::fflush(stdout);
    tty::SaveScreenModes();
    return std::nullopt;
}

CursesSession& CursesSession::Get() {
    // Never destroyed: a program's exit-time code draws on it after the
    // statics made since start-up are gone.
    static CursesSession* session = new CursesSession;
    return *session;
}

bool CursesSession::Active() { return g_active; }

void CursesSession::End() {
    if (!g_active) return;
    tty::SetActive(false);
    std::fputs(kInputModesOff, stdout);
    std::fflush(stdout);
    endwin();
    g_active = false;
    tty::RestoreUserModes();
}

void CursesSession::Pause() {
    tty::SetActive(false);
    std::fputs(kInputModesOff, stdout);
    std::fflush(stdout);
    def_prog_mode();
    endwin();
}

void CursesSession::Resume() {
    reset_prog_mode();
    // Leaving ncurses took the keypad out of its application mode; nothing
    // reads through ncurses to put it back, so it is put back here.
    keypad(stdscr, TRUE);
    std::fputs(kInputModesOn, stdout);
    std::fflush(stdout);
    FitToTerminal();
    clearok(curscr, TRUE);
    refresh();
    tty::SetActive(true);
}

void CursesSession::TakeBackAfterStop() {
    // ncurses still believes it has the terminal: leave through it and come
    // back, so that every mode it set is set again, then draw everything.
    std::fflush(stdout);
    endwin();
    Resume();
    int shown = curs_set(1);
    if (shown != ERR) curs_set(shown);
}

void CursesSession::FitToTerminal() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resize_term(size.ws_row, size.ws_col);
}

std::pair<int, int> CursesSession::Size() const {
    int rows = 0, columns = 0;
    getmaxyx(stdscr, rows, columns);
    return {columns, rows};
}

bool CursesSession::AwaitSize() {
    while (!BigEnough()) {
        Show(Canvas(1, 1), std::nullopt);
        if (Read(-1).kind == Input::Kind::End) return false;
    }
    return true;
}

bool CursesSession::BigEnough() const {
    auto [columns, rows] = Size();
    return columns >= kMinimumColumns && rows >= kMinimumRows;
}

Input CursesSession::Read(int timeoutMs) {
    int64_t deadline = timeoutMs < 0 ? -1 : SteadyMs() + timeoutMs;
    auto inputOf = [](Input::Kind kind) {
        Input in;
        in.kind = kind;
        return in;
    };
    while (true) {
        if (auto in = decoder_.Next()) return *in;
        if (tty::TakeResized()) {
            FitToTerminal();
            return inputOf(Input::Kind::Resize);
        }
        // Stopped and continued: the caller draws again, which takes the terminal back.
        if (tty::ResumePending()) return inputOf(Input::Kind::Resize);
        int wait = deadline < 0 ? -1 : static_cast<int>(std::max<int64_t>(0, deadline - SteadyMs()));
        // An Esc may start a sequence: the rest comes at once, or it was the Esc key.
        if (decoder_.Pending()) {
            int settle = decoder_.InPaste() ? kPasteWaitMs : kEscapeWaitMs;
            wait = wait < 0 ? settle : std::min(wait, settle);
        }
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        int ready = poll(&fd, 1, wait);
        if (ready < 0) {
            // A signal: a resize, a stop and continue, or one that changes nothing here.
            if (errno == EINTR) continue;
            return inputOf(Input::Kind::End);
        }
        if (ready == 0) {
            if (decoder_.Pending()) {
                decoder_.Expire();
                continue;
            }
            return inputOf(Input::Kind::Timeout);
        }
        if (fd.revents & POLLIN) {
            char bytes[4096];
            ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
            if (n > 0) {
                decoder_.Feed(std::string_view(bytes, static_cast<size_t>(n)));
                continue;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        }
        // The terminal is gone.
        return inputOf(Input::Kind::End);
    }
}

int CursesSession::Drain() {
    int count = 0;
    while (true) {
        Input in = Read(0);
        if (in.kind == Input::Kind::Timeout || in.kind == Input::Kind::End) return count;
        if (in.kind != Input::Kind::Resize) ++count;
    }
}

void CursesSession::Redraw() { clearok(curscr, TRUE); }

void CursesSession::Show(const Canvas& canvas, std::optional<std::pair<int, int>> caret) {
    if (tty::TakeResumed()) TakeBackAfterStop();
    auto [columns, rows] = Size();
    if (!BigEnough()) {
        werase(stdscr);
        char line[200];
        std::snprintf(line, sizeof line,
                      "The simulated terminal needs a window of at least %d x %d characters; this one is %d x %d. "
                      "Make it larger (Ctrl-C quits).",
                      kMinimumColumns, kMinimumRows, columns, rows);
        // Wrapped at words to whatever width there is.
        int y = 0;
        for (const auto& piece : WrapText(text::Utf8ToUtf32(line), std::max(columns, 1))) {
            if (y >= rows) break;
            mvaddnstr(y++, 0, text::Utf32ToUtf8(piece).c_str(), columns);
        }
        curs_set(0);
        wnoutrefresh(stdscr);
        doupdate();
        return;
    }
    for (int y = 0; y < canvas.height() && y < rows; ++y) {
        for (int x = 0; x < canvas.width() && x < columns; ++x) {
            const Cell& cell = canvas.At(x, y);
            if (cell.wideTail) continue;
            short pair = 0;
            attr_t attrs = Attributes(cell.style, pair);
            wchar_t text[2] = {static_cast<wchar_t>(cell.ch), 0};
            cchar_t cc;
            setcchar(&cc, text, attrs, pair, nullptr);
            mvadd_wch(y, x, &cc);
        }
    }
    if (caret) {
        curs_set(1);
        move(caret->second, caret->first);
    } else {
        curs_set(0);
    }
    wnoutrefresh(stdscr);
    doupdate();
}

}  // namespace ce::console
