// What the front ends see of the window manager's windows, and may only
// read: the dialogs and message boxes in front of one another, the focus,
// and each window as the window manager keeps it (its rectangles in dialog
// units and pixels, style, text, an edit box's caret and selection). The
// screen draws from it and hit-tests on it; the window manager alone
// changes what it shows.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wm/message_box_pixels.h"
#include "wm/screen_facts.h"
#include "wm/window.h"

namespace ce {

// The terminal's screen, portrait, and the pixels a text screen's cell
// stands for: the base units of the 8-point dialog font under code page 936
// (a dialog's own come from its font: wm/dialog_font.h).
inline constexpr int kScreenWidth = 240;
inline constexpr int kScreenHeight = 320;
inline constexpr int kBaseUnitX = 6;
inline constexpr int kBaseUnitY = 13;

struct MessageBoxState {
    HWND owner = nullptr;
    std::u16string text;
    std::u16string caption;
    UINT type = 0;
    MessageBoxPixels layout;  // in pixels
};

// What is in front, innermost last.
struct ModalFrame {
    HWND dialog = nullptr;                 // a modal dialog, or
    std::optional<MessageBoxState> box;    // a message box
};

using WindowMap = std::map<uintptr_t, std::unique_ptr<Window>>;

class ScreenView {
public:
    ScreenView(const WindowMap& windows, const std::vector<ModalFrame>& modals, const HWND& focus)
        : windows_(windows), modals_(modals), focus_(focus) {}
    ScreenView(const ScreenView&) = delete;
    ScreenView& operator=(const ScreenView&) = delete;

    // The dialogs and boxes open, outermost first: the last is in front.
    const std::vector<ModalFrame>& Layers() const { return modals_; }
    const Window* Find(HWND handle) const;
    HWND Focus() const { return focus_; }
    const Window* Focused() const { return Find(focus_); }
    // The innermost dialog, and the message box in front if one is.
    const Window* FrontDialog() const;
    const MessageBoxState* FrontBox() const;
    // What a script's actions and checks look at: the dialog in front, its
    // controls, the focus and the box.
    ScreenFacts Facts() const;

private:
    const WindowMap& windows_;
    const std::vector<ModalFrame>& modals_;
    const HWND& focus_;
};

}  // namespace ce
