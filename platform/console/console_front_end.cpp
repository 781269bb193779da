/*
 * Runs the interactive loop that paints the program's screen and turns terminal input into the
 * window manager's user actions. NextAction syncs the edit fields with the screen, paints, and
 * reads one input. Unless the screen keys or F2 take that input, it goes to the box or dialog in
 * front, and clicks are mapped back through the same cell layouts used to paint. Wait and Suspend
 * run their own read loops, and every path shares status_, the status line text.
 */
#include "console/console_front_end.h"

#include <chrono>
#include <thread>

#include "console/cell_layout.h"
#include "console/message_box_layout.h"
#include "console/screen_help.h"
#include "console/text_cells.h"
#include "kernel/clock.h"
#include "kernel/kernel.h"
#include "text/utf.h"

namespace ce::console {

namespace {

// The text terminal's keys as the dialog manager names them.
const std::pair<int, DialogKey> kDialogKeys[] = {
    {kKeyTab, DialogKey::Tab},       {kKeyBackTab, DialogKey::ShiftTab}, {kKeyEnter, DialogKey::Enter},
    {kKeyEscape, DialogKey::Esc},    {kKeySpace, DialogKey::Space},      {kKeyUp, DialogKey::Up},
    {kKeyDown, DialogKey::Down},     {kKeyLeft, DialogKey::Left},        {kKeyRight, DialogKey::Right},
    {kKeyHome, DialogKey::Home},     {kKeyEnd, DialogKey::End},          {kKeyBackspace, DialogKey::Backspace},
    {kKeyDelete, DialogKey::Delete},
};

UserAction Action(UserAction::Kind kind, int id = 0) {
    UserAction a;
    a.kind = kind;
    a.id = id;
    return a;
}

// A key not in the table gives no action, so the caller ignores it.
std::optional<UserAction> KeyAction(int key) {
    for (const auto& [k, dialogKey] : kDialogKeys)
        if (k == key) {
            UserAction a = Action(UserAction::Kind::Key);
            a.key = dialogKey;
            return a;
        }
    return std::nullopt;
}

// Characters of a UTF-16 text before unit `units`.
size_t CharactersBefore(const std::u16string& text, size_t units) {
    // Turns a UTF-16 unit offset into a character offset and clamps offsets past the end. In
    // "a😀b", three units hold two characters.
    return text::Utf16ToUtf32(std::u16string_view(text).substr(0, std::min(units, text.size()))).size();
}

// A line for the status line, from the host's text.
std::u16string StatusText(std::string_view utf8) { return text::Utf32ToUtf16(text::Utf8ToUtf32(utf8)); }

}  // namespace

ConsoleFrontEnd::ConsoleFrontEnd(Display& display, HardwareSource hardware, std::function<void()> onEnd)
    : display_(display), hardware_(std::move(hardware)), onEnd_(std::move(onEnd)) {}

FrameState ConsoleFrontEnd::Frame(Screen screen) const {
    FrameState f;
    // The hardware rows are fetched only when a source was given.
    if (hardware_) f.hardware = hardware_();
    f.debugOutput = Kernel::Get().debug.All();
    f.status = status_;
    f.keys = KeysLine(screen, static_cast<bool>(check_));
    return f;
}

void ConsoleFrontEnd::Show(Canvas& canvas, Screen screen, std::optional<std::pair<int, int>> caret) {
    // The help box covers the screen, so no caret shows under it.
    if (keys_.helpOpen()) {
        PaintHelp(canvas, screen);
        caret.reset();
    }
    display_.Show(canvas, caret);
}

void ConsoleFrontEnd::SyncEdits(const ScreenView& screen) {
    // Fields whose windows are gone are dropped first.
    for (auto it = edits_.begin(); it != edits_.end();)
        it = screen.Find(it->first) ? std::next(it) : edits_.erase(it);
    for (const auto& frame : screen.Layers()) {
        const Window* dialog = screen.Find(frame.dialog);
        if (!dialog) continue;
        for (const Window* c : dialog->children) {
            if (c->kind != WindowKind::Edit) continue;
            auto it = edits_.find(c->handle);
            // A new field takes its width from the control's cell layout and scrolls only with
            // ES_AUTOHSCROLL.
            if (it == edits_.end())
                it = edits_.emplace(c->handle, EditField(LayOutControl(*c).w, (c->style & ES_AUTOHSCROLL) != 0, c->textLimit)).first;
            it->second.SetLimit(c->textLimit);
            // The text is reset only when the program's text differs from the field's.
            if (text::Utf32ToUtf16(it->second.text()) != c->text) it->second.Reset(text::Utf16ToUtf32(c->text));
            // The window's anchor and caret are UTF-16 offsets, while the field counts characters.
            it->second.Select(CharactersBefore(c->text, c->anchor), CharactersBefore(c->text, c->caret));
        }
    }
}

void ConsoleFrontEnd::Paint(const ScreenView& screen) {
    Canvas canvas = CanvasFor(display_.Size());
    Screen front = screen.FrontBox() ? Screen::MessageBox : Screen::Dialog;
    PaintFrame(canvas, Frame(front));
    lastCaret_ = PaintWindows(canvas, screen, edits_);
    // The canvas is kept for ShowBusy, which shows it again while the program waits.
    last_ = canvas;
    Show(canvas, front, lastCaret_);
    if (watcher_) watcher_(screen);
}

void ConsoleFrontEnd::ShowBusy(int64_t elapsedMs, int64_t totalMs) {
    Canvas canvas = CanvasFor(display_.Size());
    FrameState f = Frame(Screen::Busy);
    f.busy = BusyState{elapsedMs, totalMs};
    PaintFrame(canvas, f);
    // The screen keeps what it showed when the program went busy: nothing repaints.
    CellRect screen = ScreenArea();
    // The copy is also bounded by last_'s size, because the display may have grown since last_ was
    // painted.
    for (int y = screen.y; y < screen.Bottom() && y < last_.height(); ++y)
        for (int x = screen.x; x < screen.Right() && x < last_.width(); ++x) {
            const Cell& cell = last_.At(x, y);
            // Tails are skipped because putting a wide head with a limit of 2 writes its tail too.
            if (!cell.wideTail) canvas.Put(x, y, std::u32string(1, cell.ch), cell.style, 2);
        }
    Show(canvas, Screen::Busy, std::nullopt);
}

void ConsoleFrontEnd::Wait(uint32_t ms) {
    int64_t start = SteadyMs(), end = start + ms;
    int dropped = 0;
    while (true) {
        int64_t now = SteadyMs();
        ShowBusy(now - start, ms);
        if (now >= end) break;
        // Reads for at most 100 ms at a time, so the busy bar keeps advancing.
        Input in = display_.Read(static_cast<int>(std::min<int64_t>(end - now, 100)));
        if (in.kind == Input::Kind::End) {
            // With input gone, the wait still lasts its full time.
            std::this_thread::sleep_for(std::chrono::milliseconds(end - now));
            break;
        }
        if (keys_.Take(in, false, display_)) continue;
        if (in.kind != Input::Kind::Timeout && in.kind != Input::Kind::Resize) {
            // Counts this input plus those Drain reports. One key with two more queued gives 3 and
            // shows "3 inputs dropped".
            dropped += 1 + display_.Drain();
            status_ = u"The program is busy: " + StatusText(std::to_string(dropped)) +
                      (dropped == 1 ? u" input" : u" inputs") + u" dropped, as the terminal would.";
        }
    }
    // The note is about the wait, which is over.
    if (dropped) status_.clear();
}

void ConsoleFrontEnd::Diagnostic(const std::string& line) {
    // Replaces whatever the status line showed.
    status_ = StatusText(line);
}

bool ConsoleFrontEnd::Suspend() {
    // A line the terminal had just before (the suspend not counted) stays in view.
    status_ = (status_.empty() ? u"" : status_ + u" ") + u"The terminal is suspended: press a key to wake it.";
    while (true) {
        Canvas canvas = CanvasFor(display_.Size());
        PaintFrame(canvas, Frame(Screen::Suspended));
        PaintSuspended(canvas);
        Show(canvas, Screen::Suspended, std::nullopt);
        Input in = display_.Read(-1);
        // Resizes, timeouts and keys taken by the screen keys only redraw. Any other input,
        // including the end of input, wakes the terminal.
        if (in.kind == Input::Kind::Resize || in.kind == Input::Kind::Timeout || keys_.Take(in, false, display_)) continue;
        break;
    }
    // The line kept from before the suspend is cleared too.
    status_.clear();
    return true;
}

void ConsoleFrontEnd::ProgramEnded() {
    if (onEnd_) onEnd_();
}

void ConsoleFrontEnd::Rejected(const UserAction& action, const std::string& why) {
    // The reason replaces the status line; the action itself is not shown.
    status_ = u"Not taken: " + StatusText(why);
}

std::optional<UserAction> ConsoleFrontEnd::OnBoxInput(const MessageBoxState& box, const Input& in) {
    if (in.kind == Input::Kind::Key) return KeyAction(in.key);  // the window manager knows which keys press OK
    // Only the box's OK button takes a click: the windows behind it take nothing.
    if (in.kind == Input::Kind::Click) {
        // The box is laid out as it was painted, at the full screen size, and the click is moved
        // into screen coordinates.
        MessageBoxCells m = LayOutMessageBox(box.text, box.caption, box.type, kScreenColumns, kScreenRows);
        if (m.okButton.Contains(in.x - ScreenArea().x, in.y - ScreenArea().y)) return Action(UserAction::Kind::Dismiss);
    }
    return std::nullopt;
}

std::optional<UserAction> ConsoleFrontEnd::OnDialogClick(const Window& dialog, const Input& in) {
    DialogCells d = LayOutDialog(dialog);
    int sx = in.x - ScreenArea().x, sy = in.y - ScreenArea().y;
    // The OK button is tested before the close button, and both before the children, in order.
    if (d.okButton && d.okButton->Contains(sx, sy)) return Action(UserAction::Kind::Ok);
    if (d.closeButton && d.closeButton->Contains(sx, sy)) return Action(UserAction::Kind::Cancel);
    for (const Window* c : dialog.children) {
        // Hidden and disabled controls let clicks through to controls under them.
        if (!c->Visible() || !c->Enabled()) continue;
        CellRect r = LayOutControl(*c);
        r.x += d.client.x;
        r.y += d.client.y;
        if (!r.Contains(sx, sy)) continue;
        if (c->kind == WindowKind::Button) return Action(UserAction::Kind::Click, c->id);
        if (c->kind == WindowKind::Edit) {
            // The caret goes where the click was; the window manager keeps it.
            auto it = edits_.find(c->handle);
            // Without a field yet, focus is asked for with no caret position.
            if (it == edits_.end()) return Action(UserAction::Kind::Focus, c->id);
            it->second.ClickAt(sx - r.x);
            UserAction a = Action(UserAction::Kind::Focus, c->id);
            // The field's caret, counted in characters, goes back as a UTF-16 offset.
            a.caret = static_cast<int>(text::Utf32ToUtf16(std::u32string_view(it->second.text()).substr(0, it->second.caret())).size());
            return a;
        }
        // A click on any other kind of control ends the search with no action, even if a later
        // child also covers the cell.
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<UserAction> ConsoleFrontEnd::OnDialogInput(const Window& dialog, const Input& in) {
    if (in.kind == Input::Kind::Click) return OnDialogClick(dialog, in);
    if (in.kind == Input::Kind::Text) {
        UserAction a = Action(UserAction::Kind::Type);
        // Typed text goes to the window manager as UTF-16.
        a.text = text::Utf32ToUtf16(in.text);
        return a;
    }
    if (in.kind == Input::Kind::Key) return KeyAction(in.key);
    return std::nullopt;
}

UserAction ConsoleFrontEnd::NextAction(const ScreenView& screen) {
    while (true) {
        SyncEdits(screen);
        Paint(screen);
        Input in = display_.Read(-1);
        // End of input gives a default action, as does a screen with no layers below.
        if (in.kind == Input::Kind::End) return UserAction{};
        if (in.kind == Input::Kind::Resize || in.kind == Input::Kind::Timeout) continue;
        if (screen.Layers().empty()) return UserAction{};
        const Window* focused = screen.Focused();
        // Keys count as typing only when an edit box has focus and no message box is in front.
        bool typing = !screen.FrontBox() && focused && focused->kind == WindowKind::Edit;
        if (keys_.Take(in, typing, display_)) continue;
        // Any input that reaches here clears the last status note.
        status_.clear();
        // F2 is handled here, before the front layer sees it.
        if (in.kind == Input::Kind::Key && in.key == kKeyF2) {
            status_ = check_ ? u"Recorded: " + StatusText(check_(screen))
                             : u"F2 adds a check to a recording: start with --record FILE to record.";
            continue;
        }
        const ModalFrame& front = screen.Layers().back();
        std::optional<UserAction> action;
        if (front.box)
            action = OnBoxInput(*front.box, in);
        else if (const Window* dialog = screen.Find(front.dialog)) {
            action = OnDialogInput(*dialog, in);
        }
        // Input that yields no action just repaints and reads again.
        if (action) return *action;
    }
}

}  // namespace ce::console
