/*
 * Shows text as hex bytes only when it looks like bytes widened one to a character: every
 * character is below U+0100 and at least one is above U+007F. Pure ASCII text returns nothing.
 */
#include "text/byte_text.h"

namespace ce::text {

std::optional<std::string> BytesBehind(std::u16string_view text) {
    size_t end = text.find(u'\0');
    if (end != std::u16string_view::npos) text = text.substr(0, end);
    bool high = false;
    for (char16_t c : text) {
        if (c > 0xFF) return std::nullopt;
        high |= c > 0x7F;
    }
    if (!high) return std::nullopt;
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (char16_t c : text) {
        if (!hex.empty()) hex += ' ';
        hex += kDigits[(c >> 4) & 0xF];
        hex += kDigits[c & 0xF];
    }
    return hex;
}

}  // namespace ce::text
