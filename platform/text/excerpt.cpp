/*
 * Turns bytes or UTF-16 text into printable UTF-8 for a terminal. Each well-formed UTF-8 sequence
 * or surrogate pair counts as one character and goes through AppendShown. AppendShown escapes
 * controls, the backslash, format characters and lone surrogates, and re-encodes the rest. Bytes
 * that start no valid sequence are escaped one at a time. Excerpt counts characters, escaped or
 * not, and adds an ellipsis when it reaches the limit with input left.
 */
#include "text/excerpt.h"

#include <cstdio>

namespace ce::text {

namespace {

// The length of the well-formed UTF-8 sequence at the start of s and its
// code point; 0 when it is not one.
size_t DecodeOne(std::string_view s, char32_t& cp) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = b(0);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    // Leads 0x80–0xC1 and 0xF5–0xFF never start a sequence. Starting two-byte leads at 0xC2 rules
    // out overlong two-byte forms.
    size_t n = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (n == 0 || s.size() < n) return 0;
    // The lead keeps 7 - n payload bits. For n = 3 the mask is 0x0F, so the lead 0xE2 gives 2.
    cp = lead & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (b(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool Format(char32_t cp) {
    return cp == 0x061C || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x2069) || cp == 0xFEFF;
}

void AppendEscape(std::string& out, const char* format, unsigned value) {
    char escape[16];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}

// One character as a person is shown it.
void AppendShown(std::string& out, char32_t cp) {
    switch (cp) {
        case 0: out += "\\0"; return;
        case '\t': out += "\\t"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\\': out += "\\\\"; return;
        default: break;
    }
    // These escapes come before re-encoding, so C1 controls, though they are valid UTF-8, still
    // show as \x85 and the like.
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return AppendEscape(out, "\\x%02x", cp);
    // Surrogates reach this point only from the UTF-16 Shown, because DecodeOne rejects them.
    if (Format(cp) || (cp >= 0xD800 && cp <= 0xDFFF)) return AppendEscape(out, "\\u%04x", cp);
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

bool Escaped(char32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || Format(cp) || cp == '\\'; }

std::string Excerpt(std::string_view bytes, size_t maxCharacters) {
    std::string out;
    size_t shown = 0;
    while (!bytes.empty()) {
        // The check sits at the top of the loop, so exactly maxCharacters characters with nothing
        // after them get no ellipsis.
        if (shown == maxCharacters) return out + "…";
        char32_t cp = 0;
        size_t n = DecodeOne(bytes, cp);
        if (n == 0) {
            // An invalid byte counts as one character, is shown as \xHH, and the input moves on by
            // one byte.
            AppendEscape(out, "\\x%02x", static_cast<unsigned char>(bytes[0]));
            n = 1;
        } else {
            AppendShown(out, cp);
        }
        bytes.remove_prefix(n);
        ++shown;
    }
    return out;
}

std::string Shown(std::string_view bytes) { return Excerpt(bytes, std::string_view::npos); }

std::string Shown(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A high surrogate joins only with a low one right after it; either half on its own is
        // shown escaped.
        bool pair = cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (pair) cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        AppendShown(out, cp);
    }
    return out;
}

std::string Quoted(std::string_view bytes) { return "\"" + Excerpt(bytes) + "\""; }

}  // namespace ce::text
