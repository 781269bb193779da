/*
 * Reads the window manager's window map, modal stack and focus through references it never
 * changes, and condenses them into the ScreenFacts a script is checked against.
 */
#include "wm/screen_view.h"

namespace ce {

const Window* ScreenView::Find(HWND handle) const {
    // Windows are keyed by their handle's integer value; an unknown handle gives null.
    auto it = windows_.find(reinterpret_cast<uintptr_t>(handle));
    return it == windows_.end() ? nullptr : it->second.get();
}

const Window* ScreenView::FrontDialog() const {
    // Walks from the innermost frame and skips box frames, so the dialog under a box is still
    // found.
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)
        if (it->dialog) return Find(it->dialog);
    return nullptr;
}

const MessageBoxState* ScreenView::FrontBox() const {
    // Only the innermost frame counts. A box under a later dialog is not in front.
    return !modals_.empty() && modals_.back().box ? &*modals_.back().box : nullptr;
}

ScreenFacts ScreenView::Facts() const {
    ScreenFacts facts;
    if (const Window* dialog = FrontDialog()) {
        facts.dialog = DescribeDialog(dialog->id, dialog->text);
        for (const Window* c : dialog->children) {
            ControlFacts control{c->id, ControlFacts::Kind::Other, c->Visible(), c->Enabled(), c->TabStop(), c->text};
            if (c->kind == WindowKind::Edit) control.kind = ControlFacts::Kind::Edit;
            if (c->kind == WindowKind::Button) control.kind = ControlFacts::Kind::Button;
            facts.controls.push_back(std::move(control));
        }
    }
    const Window* focused = Focused();
    // Focus is recorded only for a window with a parent, so focus on the dialog itself leaves
    // `focus` empty.
    if (focused && focused->parent) facts.focus = focused->id;
    if (const MessageBoxState* box = FrontBox()) facts.box = box->text;
    return facts;
}

}  // namespace ce
