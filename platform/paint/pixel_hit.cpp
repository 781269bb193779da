/*
 * Turns a click at a screen pixel into the user action it means, using the same geometry the
 * painter draws from. Only the last layer answers. A message box answers only on its OK button. A
 * dialog answers first on its caption buttons, then on its children in list order.
 */
#include "paint/pixel_hit.h"

#include "paint/screen_painter.h"
#include "wm/screen_view.h"
#include "wm/window_frame.h"
#include "winresrc_ce.h"

namespace ce::paint {

namespace {

// Half-open: a rectangle from left 0 to right 10 holds x 0 through 9.
bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

UserAction Act(UserAction::Kind kind, int id = 0) {
    UserAction a;
    a.kind = kind;
    a.id = id;
    return a;
}

}  // namespace

std::optional<UserAction> ActionAt(const ScreenView& screen, int x, int y) {
    if (screen.Layers().empty()) return std::nullopt;
    const ModalFrame& front = screen.Layers().back();
    if (front.box) {
        const MessageBoxPixels& box = front.box->layout;
        // The button is stored relative to the box's client area, so it is shifted by the client's
        // corner before the test.
        RECT ok{box.client.left + box.button.left, box.client.top + box.button.top, box.client.left + box.button.right,
                box.client.top + box.button.bottom};
        if (Inside(ok, x, y)) return Act(UserAction::Kind::Dismiss);
        return std::nullopt;
    }
    const Window* dialog = screen.Find(front.dialog);
    if (!dialog) return std::nullopt;
    RECT client = dialog->ClientArea();
    // The painter makes the same test: when no more than the frame lies between the window top and
    // the client, there is no caption and so no caption buttons.
    if (client.top - dialog->pixels.top > kDialogFrame) {
        CaptionButtons buttons = CaptionButtonsOf(dialog->pixels);
        if (Inside(buttons.close, x, y)) return Act(UserAction::Kind::Cancel);
        if (dialog->exStyle & WS_EX_CAPTIONOKBTN && Inside(buttons.ok, x, y)) return Act(UserAction::Kind::Ok);
    }
    for (const Window* c : dialog->children) {
        RECT r{client.left + c->pixels.left, client.top + c->pixels.top, client.left + c->pixels.right,
               client.top + c->pixels.bottom};
        if (!c->Visible() || !Inside(r, x, y)) continue;
        // A disabled control takes the click and does nothing with it.
        if (!c->Enabled()) return std::nullopt;
        if (c->kind == WindowKind::Button) return Act(UserAction::Kind::Click, c->id);
        if (c->kind == WindowKind::Edit) {
            UserAction a = Act(UserAction::Kind::Focus, c->id);
            a.caret = static_cast<int>(EditCaretAt(*dialog, *c, x));
            return a;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace ce::paint
