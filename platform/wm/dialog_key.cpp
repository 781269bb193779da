/*
 * Keeps one table of the named dialog keys and looks it up both ways: from a key to its row or
 * name, and from a name back to the key. Each lookup scans the table in order, so the table's
 * order is the order KeyNames lists. Char has no row, so it gets a null row and the name "Char",
 * and no name maps back to it.
 */
#include "wm/dialog_key.h"

#include <string>

namespace ce {

namespace {

// Virtual keys: VK_TAB, VK_RETURN, VK_ESCAPE, VK_SPACE, the arrows,
// VK_HOME, VK_END, VK_BACK and VK_DELETE.
constexpr KeySpec kKeys[] = {
    {DialogKey::Tab, "Tab", 0x09, false},         {DialogKey::ShiftTab, "Shift-Tab", 0x09, true},
    {DialogKey::Enter, "Enter", 0x0D, false},     {DialogKey::Esc, "Esc", 0x1B, false},
    {DialogKey::Space, "Space", 0x20, false},     {DialogKey::Up, "Up", 0x26, false},
    {DialogKey::Down, "Down", 0x28, false},       {DialogKey::Left, "Left", 0x25, false},
    {DialogKey::Right, "Right", 0x27, false},     {DialogKey::Home, "Home", 0x24, false},
    {DialogKey::End, "End", 0x23, false},         {DialogKey::Backspace, "Backspace", 0x08, false},
    {DialogKey::Delete, "Delete", 0x2E, false},
};

}  // namespace

const KeySpec* KeySpecOf(DialogKey key) {
    for (const auto& k : kKeys)
        if (k.key == key) return &k;
    return nullptr;
}

const char* KeyName(DialogKey key) {
    for (const auto& k : kKeys)
        if (k.key == key) return k.name;
    // Char is the only key without a row, so it is the one that falls through to here.
    return "Char";
}

std::optional<DialogKey> KeyFromName(std::string_view name) {
    for (const auto& k : kKeys)
        if (name == k.name) return k.key;
    return std::nullopt;
}

const char* KeyNames() {
    // Built once, on the first call, in a function-local static, so the pointer returned stays
    // valid for the rest of the run.
    static const std::string names = [] {
        std::string all;
        for (const auto& k : kKeys) all += (all.empty() ? "" : ", ") + std::string(k.name);
        return all;
    }();
    return names.c_str();
}

}  // namespace ce
