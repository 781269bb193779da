/*
 * Reads and writes the bridge's lines by the shapes in `Verb`. `ReadRequestLine` picks the verb by
 * the line's first word and hands the remainder to `Line::Read`, which splits it, checks the word
 * count and each word's shape, and returns a `Line` or one reason. The `Line` accessors then
 * convert words without checking again, so they rely on `Read` having passed them. `Request`,
 * `TextWord` and `BytesWord` build the words the other end reads.
 */
#include "bridge/verbs.h"

#include "bridge/wire.h"

namespace ce::bridge {

namespace {

// Why the word does not fit the shape; empty when it does.
std::string Misfit(char shape, std::string_view word) {
    // 'r' and '*' never reach here because `Read` strips them, and any letter not listed fits any
    // word.
    switch (shape) {
        case 'n': return Number(word) ? "" : "a number";
        case 'f': return word == kNone || Number(word) ? "" : "a number or -";
        case 't': return word == kNone || UnhexUnits(word) ? "" : "a text in hex, or -";
        case 'x': return word == kNone || Unhex(word) ? "" : "bytes in hex, or -";
        case 'w': return word.empty() ? "a word" : "";
        default: return "";
    }
}

}  // namespace

std::variant<Line, std::string> Line::Read(std::string_view shapes, std::string_view words) {
    Line line;
    bool rest = !shapes.empty() && shapes.back() == 'r';
    bool more = !shapes.empty() && shapes.back() == '*';
    // For Next's "wnttf*" this gives `more` and a fixed part of "wnttf": at least five words.
    std::string_view fixed = rest || more ? shapes.substr(0, shapes.size() - 1) : shapes;
    if (rest) {
        // The fixed words, then the rest as it is.
        std::string_view left = words;
        // With 'r', a line short of words gets empty words rather than a count error, so `Misfit`
        // judges them, for example "a number" for an empty 'n'.
        for (size_t i = 0; i < fixed.size(); ++i) {
            size_t space = left.find(' ');
            line.words_.emplace_back(left.substr(0, space));
            left = space == std::string_view::npos ? std::string_view() : left.substr(space + 1);
        }
        line.rest_ = left;
    } else if (!words.empty()) {
        for (std::string_view w : Words(words)) line.words_.emplace_back(w);
    }
    size_t count = line.words_.size();
    // For example, one word against "nn*" gives "1 word where it takes 2 or more".
    if (count < fixed.size() || (!more && !rest && count > fixed.size()))
        return std::to_string(count) + (count == 1 ? " word" : " words") + " where it takes " +
               std::to_string(fixed.size()) + (more ? " or more" : "");
    for (size_t i = 0; i < fixed.size(); ++i)
        if (std::string why = Misfit(fixed[i], line.words_[i]); !why.empty())
            return "word " + std::to_string(i + 1) + " is not " + why;
    return line;
}

// The 0 is reached only for a word that `Read` did not check as 'n'.
int64_t Line::Number(size_t i) const { return bridge::Number(words_[i]).value_or(0); }

std::optional<int64_t> Line::MaybeNumber(size_t i) const {
    return words_[i] == kNone ? std::nullopt : bridge::Number(words_[i]);
}

std::optional<std::u16string> Line::Text(size_t i) const {
    return words_[i] == kNone ? std::nullopt : UnhexUnits(words_[i]);
}

std::optional<std::vector<uint8_t>> Line::Bytes(size_t i) const {
    return words_[i] == kNone ? std::nullopt : Unhex(words_[i]);
}

std::string Request(const Verb& verb, std::initializer_list<std::string> words) {
    std::string line(verb.name);
    for (const std::string& w : words) line += " " + w;
    return line;
}

ReadRequest ReadRequestLine(std::string_view line) {
    size_t space = line.find(' ');
    std::string_view name = line.substr(0, space);
    std::string_view words = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    // An unknown verb yields a null `verb` with the error.
    for (const Verb* verb : kRequests)
        if (verb->name == name) return {verb, Line::Read(verb->request, words)};
    return {nullptr, std::string("no such request")};
}

std::variant<Line, std::string> ReadReply(const Verb& verb, std::string_view line) { return Line::Read(verb.reply, line); }

std::string TextWord(const std::optional<std::u16string>& text) { return text ? HexUnits(*text) : std::string(kNone); }

std::string BytesWord(const void* data, size_t size) { return data ? Hex(data, size) : std::string(kNone); }

}  // namespace ce::bridge
