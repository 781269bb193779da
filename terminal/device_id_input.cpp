/*
 * Turns a device ID given as hex digits or as UTF-8 text into the zero-filled ID bytes, or into a
 * message saying why it can't. The hex form is parsed by hand, two digits a byte. The text form is
 * encoded into the terminal's code page and must fit in 64 bytes with no unmappable character.
 */
#include "device_id_input.h"

#include <cstring>

#include "kernel/code_page.h"
#include "text/excerpt.h"
#include "text/utf.h"

namespace terminal {

using ce::text::Quoted;

std::variant<DeviceIdBytes, std::string> DeviceIdFromHex(const std::string& hex) {
    std::string digits;
    for (char c : hex)
        if (c != ' ' && c != ':') digits += c;  // "41 42 43" and "41:42:43" read as "414243"
    if (digits.empty()) return std::string("no hex digits");
    if (digits.size() % 2) return Quoted(hex) + " has an odd number of hex digits";
    // 128 digits are 64 bytes; for example, 130 digits give "65 bytes is over the 64 the ID
    // holds".
    if (digits.size() > 128) return std::to_string(digits.size() / 2) + " bytes is over the 64 the ID holds";
    DeviceIdBytes id{};
    for (size_t i = 0; i < digits.size(); i += 2) {
        unsigned v = 0;
        for (size_t k = i; k < i + 2; ++k) {
            char c = digits[k];
            // Upper and lower case both parse; for example, the pair "4a" gives 4*16+10 = 74.
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return Quoted(hex) + " is not hex (bad digit " + Quoted(std::string(1, c)) + ")";
            v = v * 16 + d;
        }
        id[i / 2] = static_cast<uint8_t>(v);
    }
    return id;
}

std::variant<DeviceIdBytes, std::string> DeviceIdFromText(const std::string& utf8, unsigned codePage) {
    auto wide = ce::text::Utf8ToUtf16(utf8);
    if (!wide) return std::string("the text is not valid UTF-8");
    DeviceIdBytes id{};
    // Empty text gives the all-zero ID without calling the code page.
    if (wide->empty()) return id;
    ce::CodePages pages;
    char buffer[1024];
    BOOL usedDefault = FALSE;
    int n = pages.ToMultiByte(codePage, wide->data(), static_cast<int>(wide->size()), buffer, sizeof buffer,
                              nullptr, &usedDefault);
    // A zero count from the conversion is read as text too long for the 1024-byte buffer.
    if (n == 0) return std::string("the text is far over the 64 bytes the ID holds");
    // `usedDefault` is set when some character had no mapping in the code page.
    if (usedDefault)
        return Quoted(utf8) + " has a character that code page " + std::to_string(codePage) + " cannot hold";
    // The text fitted the buffer but not the ID; for example, 33 characters of two bytes each give
    // 66.
    if (n > 64)
        return Quoted(utf8) + " takes " + std::to_string(n) + " bytes in code page " +
               std::to_string(codePage) + ", over the 64 the ID holds";
    std::memcpy(id.data(), buffer, n);
    return id;
}

}  // namespace terminal
