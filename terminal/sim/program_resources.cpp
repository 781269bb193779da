#include "sim/program_resources.h"

#include <cstdio>

#include "resources/dialog_template.h"
#include "resources/res_file.h"
#include "resources/version_info.h"
#include "text/excerpt.h"
#include "text/utf.h"
#include <windows.h>

namespace terminal {

namespace {

constexpr uint16_t kRtDialog = 5, kRtVersion = 16;

std::string Utf8(const std::u16string& s) { return ce::text::Excerpt(ce::text::Utf16ToUtf8(s)); }

std::string Padded(std::string s, size_t width) {
    if (s.size() < width) s.resize(width, ' ');
    return s;
}

}  // namespace

std::string VersionLine(const std::string& name, const std::vector<ce::res::ResourceEntry>& entries) {
    for (const auto& entry : entries) {
        if (!entry.type.isOrdinal || entry.type.ordinal != kRtVersion) continue;
        auto info = ce::res::ParseVersionInfo(entry.data);
        if (!info) break;
        for (const auto& [block, strings] : info->strings)
            if (auto it = strings.find(u"FileVersion"); it != strings.end()) return name + " " + Utf8(it->second);
    }
    return name + " (no version resource)";
}

std::optional<std::string> ControlList(const std::vector<ce::res::ResourceEntry>& entries) {
    std::string out;
    for (const auto& entry : entries) {
        if (!entry.type.isOrdinal || entry.type.ordinal != kRtDialog) continue;
        auto dialog = ce::res::ParseDialogTemplate(entry.data);
        if (!dialog) continue;
        std::string id = entry.name.isOrdinal ? std::to_string(entry.name.ordinal) : Utf8(entry.name.name);
        out += "dialog " + id + " \"" + Utf8(dialog->caption) + "\" at " + std::to_string(dialog->x) + "," +
               std::to_string(dialog->y) + ", " + std::to_string(dialog->cx) + "x" + std::to_string(dialog->cy) +
               " dialog units\n";
        out += "  " + Padded("id", 7) + Padded("class", 8) + Padded("tab stop", 10) + Padded("x,y w x h", 18) + "text\n";
        for (const auto& item : dialog->items) {
            int controlId = item.id == 0xFFFF ? -1 : item.id;
            std::string where = std::to_string(item.x) + "," + std::to_string(item.y) + " " + std::to_string(item.cx) +
                                "x" + std::to_string(item.cy);
            std::string text = item.text.isOrdinal ? "#" + std::to_string(item.text.ordinal) : "\"" + Utf8(item.text.name) + "\"";
            out += "  " + Padded(std::to_string(controlId), 7) + Padded(Utf8(item.ClassName()), 8) +
                   Padded((item.style & WS_TABSTOP) ? "yes" : "no", 10) + Padded(where, 18) + text + "\n";
        }
    }
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace terminal
