/*
 * Renders a device ID for people, as UTF-8 text, as quoted escaped text, or as hex with its
 * trailing zero bytes counted. Both text forms decode only the bytes before the first zero. It
 * also converts device rows into the console panel's UTF-16 rows.
 */
#include "device_text.h"

#include <cstdio>

#include "kernel/code_page.h"
#include "text/excerpt.h"
#include "text/utf.h"

namespace terminal {

namespace {

// Up to the first zero byte, decoded in the code page.
std::u16string IdWide(const DeviceIdBytes& id, unsigned codePage) {
    size_t n = 0;
    while (n < id.size() && id[n]) ++n;
    std::u16string wide(n, u'\0');
    ce::CodePages pages;
    // An empty ID skips the conversion.
    int units = n ? pages.ToWide(codePage, reinterpret_cast<const char*>(id.data()), static_cast<int>(n), wide.data(),
                                 static_cast<int>(n))
                  : 0;
    // A failed conversion (zero or negative units) leaves an empty string.
    wide.resize(units > 0 ? units : 0);
    return wide;
}

}  // namespace

std::string IdString(const DeviceIdBytes& id, unsigned codePage) { return ce::text::Utf16ToUtf8(IdWide(id, codePage)); }

std::string IdText(const DeviceIdBytes& id, unsigned codePage) {
    return "\"" + ce::text::Shown(IdWide(id, codePage)) + "\"";
}

std::string IdHex(const DeviceIdBytes& id) {
    size_t end = id.size();
    while (end > 0 && id[end - 1] == 0) --end;
    std::string hex;
    // The buffer holds a space, two hex digits and the terminating NUL.
    char byte[4];
    for (size_t i = 0; i < end; ++i) {
        std::snprintf(byte, sizeof byte, "%s%02x", i ? " " : "", id[i]);
        hex += byte;
    }
    if (end == id.size()) return hex;
    return hex + (end ? ", then " : "") + std::to_string(id.size() - end) + " zero bytes";
}

std::vector<ce::console::PanelRow> PanelRows(const std::vector<DeviceRow>& rows) {
    std::vector<ce::console::PanelRow> panel;
    for (const auto& row : rows)
        panel.push_back({ce::text::Utf8ToUtf16(row.label).value_or(u"?"), ce::text::Utf8ToUtf16(row.value).value_or(u"?")});
    return panel;
}

}  // namespace terminal
