/*
 * Converts text among UTF-8, UTF-16 and UTF-32 by decoding one code point at a time from the
 * source and encoding it into the destination. The decoders report how many units they used, and
 * each public loop advances by that count. The UTF-8 decoder rejects malformed bytes, while the
 * UTF-16 decoder turns a lone surrogate into U+FFFD.
 */
#include "text/utf.h"

namespace ce::text {

namespace {

// Put in place of input that cannot be decoded: a lone surrogate from UTF-16, or a malformed byte
// in Utf8ToUtf32.
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool IsSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDFFF; }

// Encodes one code point in one to four bytes, chosen by its range; U+00E9 gives 0xC3 0xA9. The
// last branch takes every value from 0x10000 up, so cp is expected to be at most 0x10FFFF.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Splits a code point above U+FFFF into a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving
// 0xD83D then 0xDE00. Smaller values, surrogates included, pass as one unit.
void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}

// The code point at utf8[i] and how many bytes it takes; nothing when the
// bytes there are not well-formed UTF-8.
std::optional<char32_t> DecodeUtf8(std::string_view utf8, size_t i, size_t& length) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    int extra;
    char32_t cp;
    // The lead byte's high bits give the number of continuation bytes and its low bits the first
    // payload bits. A stray continuation byte (10xxxxxx), or any byte from 0xF8 up, is rejected.
    if (b < 0x80) { cp = b; extra = 0; }
    else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; extra = 1; }
    else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; extra = 2; }
    else if ((b & 0xF8) == 0xF0) { cp = b & 0x07; extra = 3; }
    else return std::nullopt;
    // The last continuation byte sits at i + extra, so that index must lie inside the string.
    if (i + extra >= utf8.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        unsigned char c = static_cast<unsigned char>(utf8[i + k]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Rejects overlong forms (0xC0 0x80 for U+0000, for example), values past U+10FFFF and encoded
    // surrogates.
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || IsSurrogate(cp)) return std::nullopt;
    // length is written only on success, so a caller must not reuse it after a failure.
    length = static_cast<size_t>(extra) + 1;
    return cp;
}

// The code point at text[i], a surrogate pair joined; how many units it takes.
char32_t DecodeUtf16(std::u16string_view text, size_t i, size_t& length) {
    char32_t u = text[i];
    length = 1;
    // A high surrogate joins only with a low one right after it. 0xD83D 0xDE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = U+1F600.
    if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        length = 2;
        return 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    return IsSurrogate(u) ? kReplacement : u;
}

}  // namespace

// Any malformed sequence makes the whole conversion fail, unlike Utf8ToUtf32. Reserving one unit a
// byte is enough, since no sequence yields more UTF-16 units than it has bytes.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0, n = 0; i < utf8.size(); i += n) {
        auto cp = DecodeUtf8(utf8, i, n);
        if (!cp) return std::nullopt;
        AppendUtf16(out, *cp);
    }
    return out;
}

std::u32string Utf8ToUtf32(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (size_t i = 0, n = 0; i < utf8.size(); i += n) {
        auto cp = DecodeUtf8(utf8, i, n);
        // A failed decode leaves n unchanged, so it is set to 1 here. The bad byte is then skipped
        // on its own, becomes one U+FFFD, and the loop still moves forward.
        if (!cp) n = 1;
        out += cp.value_or(kReplacement);
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    // Lone surrogates arrive as U+FFFD, so only well-formed code points reach AppendUtf8.
    for (size_t i = 0, n = 0; i < text.size(); i += n) AppendUtf8(out, DecodeUtf16(text, i, n));
    return out;
}

std::u32string Utf16ToUtf32(std::u16string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0, n = 0; i < text.size(); i += n) out += DecodeUtf16(text, i, n);
    return out;
}

std::u16string Utf32ToUtf16(std::u32string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf16(out, c);
    return out;
}

std::string Utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

}  // namespace ce::text
