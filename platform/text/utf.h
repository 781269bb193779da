// Conversions between the encodings text takes here: UTF-16 as the terminal
// keeps it, UTF-8 as the host and its files write it, and UTF-32 code points
// as a text terminal lays them out in cells. Each name says the direction.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ce::text {

// Nothing for input that is not well-formed UTF-8.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);
// A byte that is not part of well-formed UTF-8 becomes U+FFFD.
std::u32string Utf8ToUtf32(std::string_view utf8);

// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
std::u32string Utf16ToUtf32(std::u16string_view text);

std::u16string Utf32ToUtf16(std::u32string_view text);
std::string Utf32ToUtf8(std::u32string_view text);

}  // namespace ce::text
