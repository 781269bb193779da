/*
 * Parses a script's text into UserActions, one line at a time. ScriptReader::Next cuts the text at
 * each newline, numbers the lines from 1, and hands each to ParseScriptLine. ParseScriptLine reads
 * the first word as a verb and finds its row, then lets ParseArgs read what the row's VerbArgs
 * says follows. Anything left but spaces or a comment is an error. The first error ends the
 * reading for good and stays in error(). CheckScript runs a reader to the end just to find that
 * error.
 */
#include "wm/script.h"

#include <charconv>
#include <limits>

#include "text/excerpt.h"
#include "text/join.h"
#include "text/json_string.h"
#include "text/utf.h"
#include "wm/script_verbs.h"

namespace ce {

namespace {

// No '\n' here, since lines are already split at it; '\r' counts as space, so CRLF lines parse.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view SkipSpace(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    return s;
}

// Stops at a space or '#'. So "1001#x" yields "1001" and leaves "#x", which AtEnd takes for a
// comment. The word is empty at the end of the line.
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

// Parses into long long whatever T is, so the bounds are checked on the full value. "12x" fails
// because the whole word must be used, and so does "+5", which from_chars does not accept.
template <typename T>
bool ParseNumber(std::string_view word, T& out, T min, T max) {
    if (word.empty()) return false;
    long long v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || v < min || v > max) return false;
    out = static_cast<T>(v);
    return true;
}

// A JSON string, or else one word, at the start of `rest`, which moves past it.
std::variant<std::u16string, std::string> TextOrWord(std::string_view& rest) {
    rest = SkipSpace(rest);
    // On a malformed string `rest` is not moved, and the parser's error text is returned instead.
    if (!rest.empty() && rest.front() == '"') {
        size_t used = 0;
        auto parsed = text::ParseJsonString(rest, used);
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
    // Key names are tried on a copy, so `rest` moves only when the name is known. A quoted
    // argument never matches a name.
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
    // Exactly one code point above space, and outside DEL and the C1 controls 0x7F to 0x9F. For
    // example, "#" in quotes gives U+0023 and becomes a Char key.
    bool printable = c.size() == 1 && c[0] > 0x20 && !(c[0] >= 0x7F && c[0] <= 0x9F);
    if (!printable)
        return std::string("key needs a key (") + KeyNames() + ") or one printable character";
    a.key = DialogKey::Char;
    a.text = std::get<std::u16string>(parsed);
    return {};
}

// A JSON string at the start of `rest`, which moves past it.
std::string ParseText(std::string_view verb, std::string_view& rest, std::u16string& out) {
    rest = SkipSpace(rest);
    size_t used = 0;
    auto parsed = text::ParseJsonString(rest, used);
    if (auto* error = std::get_if<std::string>(&parsed)) return std::string(verb) + ": " + *error;
    out = std::get<std::u16string>(parsed);
    rest.remove_prefix(used);
    return {};
}

// What follows the verb, as its row says; what is wrong with it otherwise.
std::string ParseArgs(const ScriptVerb& verb, std::string_view& rest, UserAction& a) {
    std::string named(verb.name);
    switch (verb.args) {
        case VerbArgs::None: return {};
        case VerbArgs::Id:
        case VerbArgs::IdText:
            // The range takes -1 as well as 0 to 65535. For IdText, the quoted text must follow
            // the id.
            if (!ParseNumber<int>(Word(rest), a.id, -1, 65535)) return named + " needs a control id (a number from -1 to 65535)";
            return verb.args == VerbArgs::IdText ? ParseText(verb.name, rest, a.text) : std::string();
        case VerbArgs::Text: return ParseText(verb.name, rest, a.text);
        case VerbArgs::Key: return ParseKey(rest, a);
        case VerbArgs::Ms:
            // The bound is 24 hours: 24 × 3600 × 1000 = 86400000.
            if (!ParseNumber<uint32_t>(Word(rest), a.ms, 0, 24u * 3600 * 1000))
                return named + " needs milliseconds (a whole number up to 86400000)";
            return {};
        case VerbArgs::Word:
        case VerbArgs::Words:
            // Word reads once. Words keeps reading until the end of the line, so `options a "b c"`
            // gives two words.
            do {
                if (AtEnd(rest)) return named + (verb.args == VerbArgs::Word ? " needs a word or a text in double quotes" : " needs at least one option");
                auto word = TextOrWord(rest);
                if (auto* error = std::get_if<std::string>(&word)) return named + ": " + *error;
                // Words become paths and options: a NUL or a lone surrogate
                // would change on the way there.
                const std::u16string& wide = std::get<std::u16string>(word);
                std::string utf8 = text::Utf16ToUtf8(wide);
                // Converting back must give the same text; a lone surrogate does not survive the
                // round trip.
                if (wide.find(u'\0') != std::u16string::npos || text::Utf8ToUtf16(utf8) != wide)
                    return named + ": a word may hold no U+0000 and no lone surrogate";
                a.words.push_back(std::move(utf8));
            } while (verb.args == VerbArgs::Words && !AtEnd(rest));
            return {};
        case VerbArgs::NameValue: {
            if (AtEnd(rest)) return named + " needs a setting's name and its value";
            auto name = TextOrWord(rest);
            if (auto* error = std::get_if<std::string>(&name)) return named + ": " + *error;
            // The name is kept in UTF-8 for the board's lookup; the value stays UTF-16 to compare
            // with.
            a.name = text::Utf16ToUtf8(std::get<std::u16string>(name));
            auto value = TextOrWord(rest);
            if (auto* error = std::get_if<std::string>(&value)) return named + ": " + *error;
            a.text = std::get<std::u16string>(value);
            return {};
        }
    }
    // Reached only for an args value outside its enumerators.
    return {};
}

// Rows marked not scripted, such as `type`, are left out of the list.
std::string KnownVerbs() {
    std::vector<std::string> names;
    for (const ScriptVerb& v : ScriptVerbs())
        if (v.scripted) names.emplace_back(v.name);
    return text::Join(names, ", ", " or ");
}

}  // namespace

std::variant<std::optional<UserAction>, ScriptError> ParseScriptLine(std::string_view line, int lineNumber) {
    // A blank or comment-only line gives an empty action, not an error.
    if (AtEnd(line)) return std::optional<UserAction>();
    auto fail = [&](std::string message) { return ScriptError{lineNumber, std::move(message)}; };

    std::string_view rest = line;
    std::string_view command = Word(rest);
    const ScriptVerb* verb = FindScriptVerb(command);
    if (!verb) return fail("unknown action \"" + text::Excerpt(command) + "\" (expected " + KnownVerbs() + ")");
    UserAction a;
    a.line = lineNumber;
    a.kind = verb->kind;
    a.check = verb->check;
    // The header's verb name is kept, because VerbOf tells header rows apart by name and the
    // reader's error message quotes it.
    if (a.kind == UserAction::Kind::Header) a.name = verb->name;
    if (std::string error = ParseArgs(*verb, rest, a); !error.empty()) return fail(std::move(error));
    // For example, "click 1001 extra" fails with: unexpected "extra" after click.
    if (!AtEnd(rest)) return fail("unexpected \"" + text::Excerpt(SkipSpace(rest)) + "\" after " + std::string(command));
    return std::optional<UserAction>(std::move(a));
}

std::optional<ScriptError> CheckScript(std::string_view text) {
    ScriptReader reader{text};
    while (reader.Next()) {
    }
    return reader.error();
}

std::optional<UserAction> ScriptReader::Next() {
    while (pos_ < text_.size()) {
        size_t eol = text_.find('\n', pos_);
        if (eol == std::string_view::npos) eol = text_.size();
        // The line count goes up before parsing, so the first line is 1. It counts blank and
        // comment lines too.
        auto parsed = ParseScriptLine(text_.substr(pos_, eol - pos_), ++line_);
        // After a last line with no newline, `pos_` ends one past the size, which also ends the
        // loop.
        pos_ = eol + 1;
        if (auto* error = std::get_if<ScriptError>(&parsed)) {
            error_ = *error;
            // Moving to the end makes every later call return nothing, while the error is kept.
            pos_ = text_.size();
            return std::nullopt;
        }
        auto& action = std::get<std::optional<UserAction>>(parsed);
        if (!action) continue;
        // The header says what runs the script; the actions come after it.
        if (action->kind == UserAction::Kind::Header) {
            // Header lines before the first action are skipped here; the runner reads them by
            // other means.
            if (!firstAction_) continue;
            error_ = ScriptError{line_, action->name + ": a header line goes before the script's first action (line " +
                                            std::to_string(firstAction_) + ")"};
            pos_ = text_.size();
            return std::nullopt;
        }
        if (!firstAction_) firstAction_ = line_;
        return std::move(*action);
    }
    return std::nullopt;
}

}  // namespace ce
