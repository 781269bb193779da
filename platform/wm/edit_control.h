// What a key does to a single-line edit box: its caret, its selection and
// its text, as the edit control has it. Pure: the window manager stores the
// new text and tells the dialog.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "wm/dialog_key.h"
#include "wm/window.h"

namespace ce::edit {

// The whole text selected, the caret at its end: what Tab into the box does.
void SelectAll(Window& box);
// No selection; the caret at `at`, kept off the middle of a surrogate pair.
void PlaceCaret(Window& box, size_t at);

// Carries out `key` on the box (`typed`: a Char key's character). Left, Up,
// Right, Down, Home and End move the caret and drop the selection;
// Backspace, Delete and characters replace the selection, or else the
// character before or after the caret. The new text, when it changed.
std::optional<std::u16string> Key(Window& box, DialogKey key, std::u16string_view typed = {});
// `typed` replaces the selection, as much of it as the box's limit leaves room for.
std::optional<std::u16string> Type(Window& box, std::u16string_view typed);

}  // namespace ce::edit
