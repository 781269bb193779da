/*
 * Implements the front end driven over a socket. NextAction sends the screen as one JSON line,
 * then reads lines until one yields a user action. It answers "check" and "picture" on the spot,
 * and sends the screen again with a reason when a line is not understood. Tell adds the hardware
 * state and only the debug output new since the last Tell, counted in debugSent_. Receive keeps
 * partial reads in pending_, so a line split across reads comes back whole.
 */
#include "boot/driven_front_end.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "fd_io.h"
#include "kernel/kernel.h"
#include "paint/pixel_hit.h"
#include "paint/png_file.h"
#include "paint/screen_painter.h"
#include "text/utf.h"
#include "wm/layout_event.h"
#include "wm/screen_view.h"
#include "wm/script.h"

namespace terminal {

namespace {

using json = nlohmann::json;

json Rect(const RECT& r) { return json::array({r.left, r.top, r.right, r.bottom}); }

// Only the left and top of `by` are used; e.g. a control at (10,5)-(50,20) in a client area
// starting at (3,22) becomes (13,27)-(53,42).
RECT Offset(const RECT& r, const RECT& by) { return RECT{r.left + by.left, r.top + by.top, r.right + by.left, r.bottom + by.top}; }

std::string Utf8(const std::u16string& text) { return ce::text::Utf16ToUtf8(text); }

// Base64 with '=' padding, four characters per full group of three bytes; e.g. 4 bytes give one
// group plus a one-byte tail, 8 characters in all.
std::string Base64(const std::string& bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8 | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
    }
    // One leftover byte gives two characters and "==", two leftover bytes give three characters
    // and "=".
    if (i < bytes.size()) {
        uint32_t v = uint8_t(bytes[i]) << 16 | (i + 1 < bytes.size() ? uint8_t(bytes[i + 1]) << 8 : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The part of `frame` at x, y, width by height, within the frame.
ce::paint::Frame Part(const ce::paint::Frame& frame, int x, int y, int w, int h) {
    // Keeps the part at least 1 by 1 pixel; e.g. x=250 on a 240-wide frame becomes x=240 with w=1,
    // a column past the edge.
    x = std::clamp(x, 0, frame.Width());
    y = std::clamp(y, 0, frame.Height());
    w = std::clamp(w, 1, std::max(1, frame.Width() - x));
    h = std::clamp(h, 1, std::max(1, frame.Height() - y));
    ce::paint::Frame part(w, h);
    // The bounds test skips the pixels that the one-pixel minimum can place past the frame's edge.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (x + i < frame.Width() && y + j < frame.Height()) part.Point(i, j, frame.At(x + i, y + j));
    return part;
}

}  // namespace

json ScreenObject(const ce::ScreenView& screen, const std::optional<std::string>& rejected) {
    // All three keys are always present, null or empty when nothing is in front.
    json out = {{"dialog", nullptr}, {"controls", json::array()}, {"box", nullptr}};
    if (const ce::Window* dialog = screen.FrontDialog()) {
        RECT client = dialog->ClientArea();
        out["dialog"] = {{"id", dialog->id}, {"caption", Utf8(dialog->text)}, {"rect", Rect(dialog->pixels)}, {"client", Rect(client)}};
        for (const ce::Window* c : dialog->children)
            out["controls"].push_back({{"id", c->id},
                                       {"class", Utf8(ce::Win32ClassName(c->className))},
                                       {"text", Utf8(c->text)},
                                       {"rect", Rect(Offset(c->pixels, client))},
                                       {"visible", c->Visible()},
                                       {"enabled", c->Enabled()},
                                       {"focused", c->handle == screen.Focus()}});
    }
    if (const ce::MessageBoxState* box = screen.FrontBox()) {
        json controls = json::array();
        for (const auto& c : ce::BoxControls(box->layout))
            controls.push_back({{"id", c.id}, {"class", Utf8(c.className)}, {"rect", Rect(Offset(c.rect, box->layout.client))}});
        out["box"] = {{"text", Utf8(box->text)}, {"caption", Utf8(box->caption)}, {"rect", Rect(box->layout.window)},
                      {"controls", controls}};
    }
    if (rejected) out["rejected"] = *rejected;
    return out;
}

bool DrivenFrontEnd::Send(const std::string& line) { return WriteAll(fd_, line + "\n"); }

bool DrivenFrontEnd::Tell(json message) {
    if (hardware_) message["hardware"] = hardware_();
    const std::u16string& debug = ce::Kernel::Get().debug.All();
    // Only the part of the debug text past debugSent_ is sent.
    if (debug.size() > debugSent_) message["debug"] = Utf8(debug.substr(debugSent_));
    debugSent_ = debug.size();
    // Text that is not valid UTF-8 is replaced instead of throwing.
    return Send(message.dump(-1, ' ', false, json::error_handler_t::replace));
}

std::optional<std::string> DrivenFrontEnd::Receive() {
    while (true) {
        size_t newline = pending_.find('\n');
        if (newline != std::string::npos) {
            std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return line;
        }
        char buffer[4096];
        ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // End of input or a read error gives nullopt; a partial line left in pending_ is dropped.
        if (n <= 0) return std::nullopt;
        pending_.append(buffer, static_cast<size_t>(n));
    }
}

ce::UserAction DrivenFrontEnd::NextAction(const ce::ScreenView& screen) {
    // A screen that cannot be sent gives an empty action, the same as the input ending.
    if (!Tell(json{{"screen", ScreenObject(screen, rejected_)}})) return ce::UserAction{};
    // A rejection is reported with one screen only.
    rejected_.reset();
    while (auto line = Receive()) {
        // A click at a pixel, where Win32's hit test puts it; a click on
        // nothing that takes one does nothing.
        int x = 0, y = 0;
        if (std::sscanf(line->c_str(), "point %d %d", &x, &y) == 2) {
            if (auto action = ce::paint::ActionAt(screen, x, y)) return *action;
            // A click on nothing gets no new screen; the next line is read.
            continue;
        }
        if (*line == "check") {
            std::string said = check_ ? "Recorded: " + check_(screen)
                                      : "F2 adds a check to a recording: start with --record FILE to record.";
            // A failed write ends the loop, as a closed socket does.
            if (!Send(json{{"status", said}}.dump(-1, ' ', false, json::error_handler_t::replace))) break;
            continue;
        }
        if (*line == "wake") continue;  // the terminal is awake already
        if (line->starts_with("picture")) {
            ce::paint::Frame frame(ce::kScreenWidth, ce::kScreenHeight);
            auto painted = ce::paint::PaintScreen(screen, codePage_, frame);
            // "picture X Y WIDTH HEIGHT": that part of the screen.
            int x = 0, y = 0, w = 0, h = 0;
            // Painting returns an error text when it fails, so the crop happens only on success; a
            // "picture" line without four numbers gets the whole screen.
            if (!painted && std::sscanf(line->c_str(), "picture %d %d %d %d", &x, &y, &w, &h) == 4) frame = Part(frame, x, y, w, h);
            auto png = painted ? std::nullopt : ce::paint::EncodePng(frame);
            if (!Send(json{{"png", png ? Base64(*png) : ""}, {"error", painted.value_or(png ? "" : "no PNG")}}.dump()))
                break;
            continue;
        }
        // Text typed at the focus, as the screen types it: not a script's verb.
        if (line->starts_with("type ")) {
            // Parsed without exceptions; a non-string or bad UTF-8 falls through to the script
            // reader, which then reports the line.
            json text = json::parse(line->substr(5), nullptr, false);
            auto wide = text.is_string() ? ce::text::Utf8ToUtf16(text.get<std::string>()) : std::nullopt;
            if (wide) {
                ce::UserAction a;
                a.kind = ce::UserAction::Kind::Type;
                a.text = *wide;
                return a;
            }
        }
        ce::ScriptReader reader(*line);
        auto action = reader.Next();
        if (action && !reader.error()) return *action;
        // Not a line of the script's: said, and the screen again.
        std::string why = reader.error() ? reader.error()->message : "no action";
        if (!Tell(json{{"screen", ScreenObject(screen, why)}})) break;
    }
    return ce::UserAction{};
}

void DrivenFrontEnd::ProgramEnded() { Send(json{{"ended", true}}.dump()); }

void DrivenFrontEnd::Wait(uint32_t ms) {
    // Outside real time the base class does the waiting.
    if (!realTime_) return FrontEnd::Wait(ms);
    // Said as it starts, so that a page shows the terminal busy for its length.
    Tell(json{{"busy", ms}});
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void DrivenFrontEnd::Diagnostic(const std::string& line) { Tell(json{{"status", line}}); }

bool DrivenFrontEnd::Suspend() {
    // Announced even when no person drives and the base class decides.
    Tell(json{{"suspended", true}});
    if (!personDrives_) return FrontEnd::Suspend();
    // Asleep until the person at the page presses a key or clicks; the
    // socket closing wakes nobody.
    while (auto line = Receive())
        if (*line == "wake") return true;
    // The socket closing ends the suspend with false.
    return false;
}

}  // namespace terminal
