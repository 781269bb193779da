#include "wm/dialog_key.h"

#include <string>

namespace ce {

namespace {

struct Named {
    DialogKey key;
    const char* name;
};
constexpr Named kKeys[] = {
    {DialogKey::Tab, "Tab"},         {DialogKey::ShiftTab, "Shift-Tab"}, {DialogKey::Enter, "Enter"},
    {DialogKey::Esc, "Esc"},         {DialogKey::Space, "Space"},        {DialogKey::Up, "Up"},
    {DialogKey::Down, "Down"},       {DialogKey::Left, "Left"},          {DialogKey::Right, "Right"},
    {DialogKey::Home, "Home"},       {DialogKey::End, "End"},            {DialogKey::Backspace, "Backspace"},
    {DialogKey::Delete, "Delete"},
};

}  // namespace

const char* KeyName(DialogKey key) {
    for (const auto& k : kKeys)
        if (k.key == key) return k.name;
    return "Char";
}

std::optional<DialogKey> KeyFromName(std::string_view name) {
    for (const auto& k : kKeys)
        if (name == k.name) return k.key;
    return std::nullopt;
}

const char* KeyNames() {
    static const std::string names = [] {
        std::string all;
        for (const auto& k : kKeys) all += (all.empty() ? "" : ", ") + std::string(k.name);
        return all;
    }();
    return names.c_str();
}

}  // namespace ce
