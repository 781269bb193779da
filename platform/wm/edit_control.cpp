/*
 * Carries out a single-line edit box's keys on a Window's text, caret and anchor, counting
 * positions in UTF-16 units. Before and After step over a whole surrogate pair, and PlaceCaret
 * moves the caret and drops the selection. Type and Replace build the new text. Replace moves the
 * caret but leaves box.text alone: the caller stores the text returned, and nullopt means nothing
 * changed. Key sends the caret keys to PlaceCaret, sends a deletion over a selection to Type with
 * nothing typed, and sends characters to Type.
 */
#include "wm/edit_control.h"

#include <algorithm>

namespace ce::edit {

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

size_t Before(const std::u16string& t, size_t at) {
    if (at == 0) return 0;
    --at;
    // Steps back over a whole pair: with "a" followed by a pair, 3 goes to 2, which holds a low
    // surrogate after a high one, so it goes on to 1.
    if (at > 0 && IsLow(t[at]) && IsHigh(t[at - 1])) --at;
    return at;
}

size_t After(const std::u16string& t, size_t at) {
    if (at >= t.size()) return t.size();
    ++at;
    if (at < t.size() && IsLow(t[at]) && IsHigh(t[at - 1])) ++at;
    return at;
}

// Replaces [from, to) with `with`; the caret lands after it.
std::optional<std::u16string> Replace(Window& box, size_t from, size_t to, std::u16string_view with) {
    // An empty range replaced by nothing is no change, so no text is returned.
    if (from == to && with.empty()) return std::nullopt;
    std::u16string text = box.text;
    text.replace(from, to - from, with);
    box.anchor = box.caret = from + with.size();
    return text;
}

}  // namespace

void SelectAll(Window& box) {
    box.anchor = 0;
    box.caret = box.text.size();
}

void PlaceCaret(Window& box, size_t at) {
    at = std::min(at, box.text.size());
    if (at > 0 && at < box.text.size() && IsLow(box.text[at]) && IsHigh(box.text[at - 1])) --at;
    box.anchor = box.caret = at;
}

std::optional<std::u16string> Type(Window& box, std::u16string_view given) {
    // Line breaks and other controls have no place in one line.
    std::u16string kept;
    for (char16_t c : given)
        if (c >= 0x20 && c != 0x7F) kept += c;
    std::u16string_view typed = kept;
    // Both ends are clamped to the text's size, so an anchor or caret past the end cannot reach
    // past it.
    size_t from = std::min({box.anchor, box.caret, box.text.size()});
    size_t to = std::min(std::max(box.anchor, box.caret), box.text.size());
    // Room is the limit less what survives the replacement: a limit of 10, a text of 8 and 3
    // selected leave 10 - 5 = 5; a text already at or over the limit gets 0.
    size_t room = box.textLimit > box.text.size() - (to - from) ? box.textLimit - (box.text.size() - (to - from)) : 0;
    if (typed.size() > room) {
        typed = typed.substr(0, room);
        if (!typed.empty() && IsHigh(typed.back())) typed.remove_suffix(1);  // never half a pair
    }
    // When nothing fits but a selection exists, the selection is still deleted.
    if (typed.empty() && from == to) return std::nullopt;
    return Replace(box, from, to, typed);
}

std::optional<std::u16string> Key(Window& box, DialogKey key, std::u16string_view typed) {
    const std::u16string& t = box.text;
    size_t caret = std::min(box.caret, t.size());
    bool selection = box.anchor != box.caret;
    switch (key) {
        // The caret moves on from where it is, the selection's far end.
        case DialogKey::Left:
        case DialogKey::Up: PlaceCaret(box, Before(t, caret)); return std::nullopt;
        case DialogKey::Right:
        case DialogKey::Down: PlaceCaret(box, After(t, caret)); return std::nullopt;
        case DialogKey::Home: PlaceCaret(box, 0); return std::nullopt;
        case DialogKey::End: PlaceCaret(box, t.size()); return std::nullopt;
        case DialogKey::Backspace:
            // With a selection, Type with nothing typed removes the selection and inserts nothing.
            if (selection) return Type(box, u"");
            return Replace(box, Before(t, caret), caret, u"");
        case DialogKey::Delete:
            if (selection) return Type(box, u"");
            return Replace(box, caret, After(t, caret), u"");
        case DialogKey::Space: return Type(box, u" ");
        case DialogKey::Char: return Type(box, typed);
        default: return std::nullopt;
    }
}

}  // namespace ce::edit
