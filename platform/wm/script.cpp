#include "wm/script.h"

#include <charconv>
#include <limits>

#include "text/excerpt.h"
#include "text/utf.h"

namespace ce {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view SkipSpace(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view Word(std::string_view& s) {
    s = SkipSpace(s);
    size_t n = 0;
    while (n < s.size() && !IsSpace(s[n]) && s[n] != '#') ++n;
    std::string_view word = s.substr(0, n);
    s.remove_prefix(n);
    return word;
}

bool AtEnd(std::string_view s) {
    s = SkipSpace(s);
    return s.empty() || s.front() == '#';
}

template <typename T>
bool ParseNumber(std::string_view word, T& out, T min, T max) {
    if (word.empty()) return false;
    long long v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || v < min || v > max) return false;
    out = static_cast<T>(v);
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A JSON string, or else one word, at the start of `rest`, which moves past it.
std::variant<std::u16string, std::string> TextOrWord(std::string_view& rest) {
    rest = SkipSpace(rest);
    if (!rest.empty() && rest.front() == '"') {
        size_t used = 0;
        auto parsed = ParseJsonString(rest, used);
        if (std::holds_alternative<std::u16string>(parsed)) rest.remove_prefix(used);
        return parsed;
    }
    std::string_view word = Word(rest);
    if (word.empty()) return std::string("expected a word or a text in double quotes");
    auto wide = text::Utf8ToUtf16(word);
    if (!wide) return std::string("the text is not valid UTF-8");
    return *wide;
}

// Each returns what is wrong with the line, or nothing (an empty text).
// `key NAME`: a key's name, or one printable character (in quotes for '#' or '"').
std::string ParseKey(std::string_view& rest, UserAction& a) {
    std::string_view probe = SkipSpace(rest);
    if (!probe.empty() && probe.front() != '"') {
        std::string_view copy = probe;
        std::string_view word = Word(copy);
        if (auto key = KeyFromName(word)) {
            a.key = *key;
            rest = copy;
            return {};
        }
    }
    auto parsed = TextOrWord(rest);
    if (auto* error = std::get_if<std::string>(&parsed)) return "key: " + *error;
    std::u32string c = text::Utf16ToUtf32(std::get<std::u16string>(parsed));
    bool printable = c.size() == 1 && c[0] > 0x20 && !(c[0] >= 0x7F && c[0] <= 0x9F);
    if (!printable)
        return std::string("key needs a key (") + KeyNames() + ") or one printable character";
    a.key = DialogKey::Char;
    a.text = std::get<std::u16string>(parsed);
    return {};
}

// The checks: `expect-text ID "TEXT"`, `expect-focus ID`, `expect-box "TEXT"`,
// `expect-no-box`, `expect-state NAME VALUE`.
std::string ParseCheck(std::string_view command, std::string_view& rest, UserAction& a) {
    a.kind = UserAction::Kind::Expect;
    a.check = command == "expect-text"    ? Check::Text
              : command == "expect-focus" ? Check::Focus
              : command == "expect-box"   ? Check::Box
              : command == "expect-no-box" ? Check::NoBox
                                           : Check::State;
    if ((a.check == Check::Text || a.check == Check::Focus) && !ParseNumber<int>(Word(rest), a.id, -1, 65535))
        return std::string(command) + " needs a control id (a number from -1 to 65535)";
    if (a.check == Check::Text || a.check == Check::Box) {
        rest = SkipSpace(rest);
        size_t used = 0;
        auto parsed = ParseJsonString(rest, used);
        if (auto* error = std::get_if<std::string>(&parsed)) return std::string(command) + ": " + *error;
        a.text = std::get<std::u16string>(parsed);
        rest.remove_prefix(used);
    }
    if (a.check != Check::State) return {};
    a.name = std::string(Word(rest));
    if (a.name.empty()) return "expect-state needs a setting's name and its value";
    auto value = TextOrWord(rest);
    if (auto* error = std::get_if<std::string>(&value)) return "expect-state: " + *error;
    a.text = std::get<std::u16string>(value);
    return {};
}

}  // namespace

std::variant<std::u16string, std::string> ParseJsonString(std::string_view s, size_t& consumed) {
    if (s.empty() || s.front() != '"') return std::string("expected a text in double quotes");
    std::u16string out;
    size_t i = 1;
    while (true) {
        if (i >= s.size()) return std::string("the text has no closing quote");
        char c = s[i];
        if (c == '"') break;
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
                default: return "unknown escape \\" + text::Excerpt(std::string_view(&e, 1));
            }
            continue;
        }
        size_t start = i;
        while (i < s.size() && s[i] != '"' && s[i] != '\\' && static_cast<unsigned char>(s[i]) >= 0x20) ++i;
        auto piece = text::Utf8ToUtf16(s.substr(start, i - start));
        if (!piece) return std::string("the text is not valid UTF-8");
        out += *piece;
    }
    consumed = i + 1;
    return out;
}

std::variant<std::optional<UserAction>, ScriptError> ParseScriptLine(std::string_view line, int lineNumber) {
    if (AtEnd(line)) return std::optional<UserAction>();
    auto fail = [&](std::string message) { return ScriptError{lineNumber, std::move(message)}; };

    std::string_view rest = line;
    std::string_view command = Word(rest);
    UserAction a;
    a.line = lineNumber;
    if (command == "set-text" || command == "click" || command == "focus") {
        std::string_view id = Word(rest);
        if (!ParseNumber<int>(id, a.id, -1, 65535))
            return fail(std::string(command) + " needs a control id (a number from -1 to 65535)");
        a.kind = command == "click"   ? UserAction::Kind::Click
                 : command == "focus" ? UserAction::Kind::Focus
                                      : UserAction::Kind::SetText;
        if (a.kind == UserAction::Kind::SetText) {
            rest = SkipSpace(rest);
            size_t used = 0;
            auto parsed = ParseJsonString(rest, used);
            if (auto* error = std::get_if<std::string>(&parsed)) return fail("set-text: " + *error);
            a.text = std::get<std::u16string>(parsed);
            rest.remove_prefix(used);
        }
    } else if (command == "ok" || command == "cancel" || command == "dismiss") {
        a.kind = command == "ok" ? UserAction::Kind::Ok
                 : command == "cancel" ? UserAction::Kind::Cancel
                                       : UserAction::Kind::Dismiss;
    } else if (command == "key") {
        a.kind = UserAction::Kind::Key;
        if (std::string error = ParseKey(rest, a); !error.empty()) return fail(std::move(error));
    } else if (command == "expect-text" || command == "expect-focus" || command == "expect-box" ||
               command == "expect-no-box" || command == "expect-state") {
        if (std::string error = ParseCheck(command, rest, a); !error.empty()) return fail(std::move(error));
    } else if (command == "wait") {
        std::string_view ms = Word(rest);
        if (!ParseNumber<uint32_t>(ms, a.ms, 0, 24u * 3600 * 1000))
            return fail("wait needs milliseconds (a whole number up to 86400000)");
        a.kind = UserAction::Kind::Wait;
    } else {
        return fail("unknown action \"" + text::Excerpt(command) +
                    "\" (expected set-text, click, focus, key, ok, cancel, dismiss, wait, expect-text, expect-focus, "
                    "expect-box, expect-no-box or expect-state)");
    }
    if (!AtEnd(rest)) return fail("unexpected \"" + text::Excerpt(SkipSpace(rest)) + "\" after " + std::string(command));
    return std::optional<UserAction>(std::move(a));
}

std::optional<ScriptError> CheckScript(std::string_view text) {
    ScriptReader reader{std::string(text)};
    while (reader.Next()) {
    }
    return reader.error();
}

std::optional<UserAction> ScriptReader::Next() {
    while (pos_ < text_.size()) {
        size_t eol = text_.find('\n', pos_);
        if (eol == std::string::npos) eol = text_.size();
        auto parsed = ParseScriptLine(std::string_view(text_).substr(pos_, eol - pos_), ++line_);
        pos_ = eol + 1;
        if (auto* error = std::get_if<ScriptError>(&parsed)) {
            error_ = *error;
            pos_ = text_.size();
            return std::nullopt;
        }
        if (auto& action = std::get<std::optional<UserAction>>(parsed)) return std::move(*action);
    }
    return std::nullopt;
}

}  // namespace ce
