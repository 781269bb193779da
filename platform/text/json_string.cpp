#include "text/json_string.h"

#include <cstdio>

#include "text/excerpt.h"
#include "text/utf.h"

namespace ce::text {

namespace {

bool High(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool Low(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string JsonQuoted(std::u16string_view text) { return JsonQuoted(text, std::u16string_view::npos, nullptr); }

std::string JsonQuoted(std::u16string_view text, size_t maxCharacters, bool* cut) {
    std::string out = "\"";
    size_t shown = 0, i = 0;
    // A surrogate pair counts as one character toward maxCharacters.
    for (; i < text.size() && shown < maxCharacters; ++i, ++shown) {
        char16_t u = text[i];
        char escape[8];
        if (High(u) && i + 1 < text.size() && Low(text[i + 1])) {
            out += Utf16ToUtf8(text.substr(i, 2));
            ++i;
        } else if (u == '"' || u == '\\') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\n') {
            out += "\\n";
        } else if (u == '\t') {
            out += "\\t";
        } else if (u == '\r') {
            out += "\\r";
        } else if (u == '\b') {
            out += "\\b";
        } else if (u == '\f') {
            out += "\\f";
        } else if (Escaped(u) || High(u) || Low(u)) {
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(u));
            out += escape;
        } else {
            out += Utf16ToUtf8(text.substr(i, 1));
        }
    }
    // cut is true only when characters were left unwritten, so text of 5 characters with a limit
    // of 5 is not cut.
    if (cut) *cut = i < text.size();
    return out + "\"";
}

std::variant<std::u16string, std::string> ParseJsonString(std::string_view s, size_t& consumed) {
    if (s.empty() || s.front() != '"') return std::string("expected a text in double quotes");
    std::u16string out;
    size_t i = 1;
    while (true) {
        if (i >= s.size()) return std::string("the text has no closing quote");
        char c = s[i];
        if (c == '"') break;
        // JSON forbids raw controls below 0x20 inside a string.
        if (static_cast<unsigned char>(c) < 0x20) return std::string("a control character in the text must be escaped");
        if (c == '\\') {
            if (i + 1 >= s.size()) return std::string("the text ends inside an escape");
            char e = s[i + 1];
            i += 2;
            switch (e) {
                case '"': out += u'"'; break;
                case '\\': out += u'\\'; break;
                case '/': out += u'/'; break;
                case 'b': out += u'\b'; break;
                case 'f': out += u'\f'; break;
                case 'n': out += u'\n'; break;
                case 'r': out += u'\r'; break;
                case 't': out += u'\t'; break;
                case 'u': {
                    if (i + 4 > s.size()) return std::string("\\u needs four hex digits");
                    int v = 0;
                    for (int k = 0; k < 4; ++k) {
                        int d = HexDigit(s[i + k]);
                        if (d < 0) return std::string("\\u needs four hex digits");
                        v = v * 16 + d;
                    }
                    out += static_cast<char16_t>(v);
                    i += 4;
                    break;
                }
                // The escape character is shown through Excerpt, so a control or stray byte
                // appears escaped in the message.
                default: return "unknown escape \\" + Excerpt(std::string_view(&e, 1));
            }
            continue;
        }
        size_t start = i;
        while (i < s.size() && s[i] != '"' && s[i] != '\\' && static_cast<unsigned char>(s[i]) >= 0x20) ++i;
        auto piece = Utf8ToUtf16(s.substr(start, i - start));
        if (!piece) return std::string("the text is not valid UTF-8");
        out += *piece;
    }
    // consumed counts through the closing quote: for "ab" followed by more input, it is 4.
    consumed = i + 1;
    return out;
}

}  // namespace ce::text
