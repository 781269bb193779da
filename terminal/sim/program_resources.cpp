/*
 * Turns a program's compiled resource entries into text without running the program. VersionLine
 * looks for the version resource's FileVersion string. ControlList walks every dialog template and
 * reports where the dialog sits, in dialog units and in pixels under a code page's font, followed
 * by a padded table of its controls.
 */
#include "sim/program_resources.h"

#include <cstdio>

#include "resources/dialog_template.h"
#include "resources/res_file.h"
#include "resources/version_info.h"
#include "text/excerpt.h"
#include "text/utf.h"
#include "wm/dialog_font.h"
#include "wm/window_frame.h"
#include <windows.h>

namespace terminal {

namespace {

// These are the ordinal resource types RT_DIALOG and RT_VERSION; both functions skip entries whose
// type is named by a string.
constexpr uint16_t kRtDialog = 5, kRtVersion = 16;

std::string Utf8(const std::u16string& s) { return ce::text::Excerpt(ce::text::Utf16ToUtf8(s)); }

// Pads with spaces but never cuts, so a cell longer than its width pushes the rest of its row to
// the right.
std::string Padded(std::string s, size_t width) {
    if (s.size() < width) s.resize(width, ' ');
    return s;
}

}  // namespace

std::string VersionLine(const std::string& name, const std::vector<ce::res::ResourceEntry>& entries) {
    for (const auto& entry : entries) {
        if (!entry.type.isOrdinal || entry.type.ordinal != kRtVersion) continue;
        auto info = ce::res::ParseVersionInfo(entry.data);
        // A version resource that fails to parse ends the search with the no-version line. One
        // that parses but has no FileVersion lets the loop go on to the next entry.
        if (!info) break;
        for (const auto& [block, strings] : info->strings)
            if (auto it = strings.find(u"FileVersion"); it != strings.end()) return name + " " + Utf8(it->second);
    }
    return name + " (no version resource)";
}

std::optional<std::string> ControlList(const std::vector<ce::res::ResourceEntry>& entries, UINT codePage) {
    std::string out;
    for (const auto& entry : entries) {
        if (!entry.type.isOrdinal || entry.type.ordinal != kRtDialog) continue;
        auto dialog = ce::res::ParseDialogTemplate(entry.data);
        // A template that fails to parse is skipped quietly, so the listing can leave out dialogs.
        if (!dialog) continue;
        std::string id = entry.name.isOrdinal ? std::to_string(entry.name.ordinal) : Utf8(entry.name.name);
        out += "dialog " + id + " \"" + Utf8(dialog->caption) + "\" at " + std::to_string(dialog->x) + "," +
               std::to_string(dialog->y) + ", " + std::to_string(dialog->cx) + "x" + std::to_string(dialog->cy) +
               " dialog units\n";
        // In pixels as the code page's font makes them: the window, frame and caption included.
        ce::BaseUnits base = ce::DialogBaseUnits(*dialog, codePage);
        // The template's rectangle is taken as the client area, and WindowAround adds the frame
        // and caption that the style implies. Placing the window at 0,0 makes its right and bottom
        // equal to its width and height.
        RECT client = ce::DialogUnitsToPixels(RECT{dialog->x, dialog->y, dialog->x + dialog->cx, dialog->y + dialog->cy}, base);
        RECT window = ce::WindowAround(POINT{0, 0}, client.right - client.left, client.bottom - client.top,
                                       ce::NonClientOf(dialog->style, dialog->exStyle));
        std::string font = (dialog->style & DS_SETFONT)
                               ? std::string(ce::ResolveFace(dialog->typeface, codePage)) + " " + std::to_string(dialog->pointSize) + " points"
                               : std::string("the system font");
        out += "  under code page " + std::to_string(codePage) + ": " + font + ", base units " + std::to_string(base.x) + "x" +
               std::to_string(base.y) + "; a window of " + std::to_string(window.right) + "x" +
               std::to_string(window.bottom) + " pixels, client area " +
               std::to_string(client.right - client.left) + "x" + std::to_string(client.bottom - client.top) + "\n";
        out += "  " + Padded("id", 7) + Padded("class", 8) + Padded("tab stop", 10) + Padded("x,y w x h", 18) +
               Padded("pixels", 18) + "text\n";
        for (const auto& item : dialog->items) {
            // An ID of 0xFFFF, the 16-bit form of -1, is printed as -1.
            int controlId = item.id == 0xFFFF ? -1 : item.id;
            auto place = [](long x, long y, long w, long h) {
                return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h);
            };
            RECT px = ce::DialogUnitsToPixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, base);
            // Text given as an ordinal is printed as # and its number; text given as a string is
            // quoted.
            std::string text = item.text.isOrdinal ? "#" + std::to_string(item.text.ordinal) : "\"" + Utf8(item.text.name) + "\"";
            out += "  " + Padded(std::to_string(controlId), 7) + Padded(Utf8(item.ClassName()), 8) +
                   Padded((item.style & WS_TABSTOP) ? "yes" : "no", 10) + Padded(place(item.x, item.y, item.cx, item.cy), 18) +
                   Padded(place(px.left, px.top, px.right - px.left, px.bottom - px.top), 18) + text + "\n";
        }
    }
    // When no dialog parsed, the result is nothing at all rather than an empty string, so callers
    // can tell that the program has no dialogs.
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace terminal
