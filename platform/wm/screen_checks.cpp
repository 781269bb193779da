// A script's checks of what is on the screen and in the terminal, made
// between two of the user's actions.
#include "wm/screen_facts.h"
#include "wm/window_manager.h"

namespace ce {

const Window* WindowManager::FrontDialog() const {
    // Walks from the newest modal back, skipping message boxes, so a dialog under a box is still
    // the one found.
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)
        if (it->dialog) return Find(it->dialog);
    return nullptr;
}

const MessageBoxState* WindowManager::FrontBox() const {
    // Only the topmost modal counts, so a box beneath a dialog is not reported.
    return !modals_.empty() && modals_.back().box ? &*modals_.back().box : nullptr;
}

ScreenFacts WindowManager::Facts(const Window* dialog) const {
    ScreenFacts facts;
    if (dialog) {
        facts.dialog = DescribeDialog(dialog->id, dialog->text);
        for (const Window* c : dialog->children) {
            ControlFacts control{c->id, ControlFacts::Kind::Other, c->Visible(), c->Enabled(), c->TabStop(), c->text};
            if (c->kind == WindowKind::Edit) control.kind = ControlFacts::Kind::Edit;
            if (c->kind == WindowKind::Button) control.kind = ControlFacts::Kind::Button;
            facts.controls.push_back(std::move(control));
        }
    }
    const Window* focused = Find(focus_);
    // Only a window with a parent sets the focus, so a focused top-level window leaves it empty.
    if (focused && focused->parent) facts.focus = focused->id;
    if (const MessageBoxState* box = FrontBox()) facts.box = box->text;
    return facts;
}

bool WindowManager::RunCheck(const UserAction& a) {
    // The check compares against the front dialog even when a box lies over it; Facts adds the
    // front box's text on its own.
    return ReportCheck(a, CheckMismatch(a, Facts(FrontDialog())), frontEnd_);
}

}  // namespace ce
