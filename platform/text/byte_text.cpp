#include "text/byte_text.h"

#include <cstdio>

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
    std::string hex;
    char byte[4];
    for (char16_t c : text) {
        std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned>(c));
        hex += (hex.empty() ? "" : " ") + std::string(byte);
    }
    return hex;
}

}  // namespace ce::text
