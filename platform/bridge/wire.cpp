/*
 * Turns bytes, UTF-16 texts and numbers into words with no spaces and back, splits a line into
 * words, and writes a trace event as one line of such words. EncodeEvent puts a one-letter tag
 * before each field's value. DecodeEvent splits the line with Words and undoes each tag with
 * Unhex, UnhexUnits or Number. It rejects the whole line at the first word it cannot read.
 */
#include "bridge/wire.h"

#include <charconv>

namespace ce::bridge {

namespace {

// Gives a hex digit's value in either case, or -1 for any other character, which the decoders
// treat as a bad word.
int Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const char kDigits[] = "0123456789abcdef";

}  // namespace

// Writes two lowercase digits per byte, high nibble first: the byte 0x3A becomes "3a", and a size
// of zero gives "".
std::string Hex(const void* data, size_t size) {
    std::string out;
    out.reserve(size * 2);
    auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        out += kDigits[p[i] >> 4];
        out += kDigits[p[i] & 15];
    }
    return out;
}

std::optional<std::vector<uint8_t>> Unhex(std::string_view hex) {
    // An odd count cannot be whole bytes. An empty word is accepted and gives an empty vector,
    // which is distinct from no value.
    if (hex.size() % 2) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = Digit(hex[i]), lo = Digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
    return out;
}

// Each unit gives exactly four digits, so u"A" (unit 0x41) becomes "0041". A surrogate pair goes
// out as its two units.
std::string HexUnits(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 4);
    for (char16_t u : text)
        for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(u >> shift) & 15];
    return out;
}

std::optional<std::u16string> UnhexUnits(std::string_view hex) {
    if (hex.size() % 4) return std::nullopt;
    std::u16string out;
    for (size_t i = 0; i < hex.size(); i += 4) {
        unsigned unit = 0;
        for (size_t j = 0; j < 4; ++j) {
            int d = Digit(hex[i + j]);
            if (d < 0) return std::nullopt;
            unit = unit << 4 | static_cast<unsigned>(d);
        }
        out += static_cast<char16_t>(unit);
    }
    return out;
}

// Every space ends a word, so doubled, leading or trailing spaces yield empty words, and an empty
// line yields one empty word. The result is never empty.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::optional<int64_t> Number(std::string_view word) {
    int64_t n = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    // from_chars takes a leading '-' but no '+'. Out-of-range values, trailing characters such as
    // "12x" and the empty word are all rejected.
    if (ec != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
    return n;
}

std::string EncodeEvent(const trace::Event& event) {
    std::string line(event.name());
    // Fields go out in stored order; a number field count of 5 adds " count=n5".
    for (const auto& [name, value] : event.fields) {
        line += ' ';
        line += name;
        line += '=';
        switch (value.kind) {
            case trace::Value::Kind::Null: line += 'z'; break;
            case trace::Value::Kind::Bool: line += value.flag ? "b1" : "b0"; break;
            case trace::Value::Kind::Number: line += 'n' + std::to_string(value.number); break;
            case trace::Value::Kind::Text: line += 't' + HexUnits(value.text); break;
            case trace::Value::Kind::Bytes: line += 'x' + Hex(value.bytes.data(), value.bytes.size()); break;
            // Lists and objects (a layout) are made where the events are
            // written, on the host, never sent over the bridge.
            case trace::Value::Kind::List:
            // A 'z' decodes as Null, so a list or object does not survive a round trip.
            case trace::Value::Kind::Object: line += 'z'; break;
        }
    }
    return line;
}

std::optional<trace::Event> DecodeEvent(std::string_view line) {
    std::vector<std::string_view> words = Words(line);
    // Words always returns at least one word, so words[0] exists even for an empty line.
    const trace::EventKind* kind = trace::FindKind(words[0]);
    if (!kind) return std::nullopt;
    trace::Event event(*kind);
    for (size_t i = 1; i < words.size(); ++i) {
        size_t eq = words[i].find('=');
        // The word needs an '=' and a tag after it. "name=" alone fails the line, as does an empty
        // word from a doubled space.
        if (eq == std::string_view::npos || eq + 1 >= words[i].size()) return std::nullopt;
        std::string_view name = kind->Field(words[i].substr(0, eq));
        if (name.empty()) return std::nullopt;
        char tag = words[i][eq + 1];
        std::string_view rest = words[i].substr(eq + 2);
        trace::Value value;
        // Each branch checks tag and value together, so a known tag with a bad value, such as
        // "b2", falls through to the rejection.
        if (tag == 'z' && rest.empty()) {
            value = trace::Value::Null();
        } else if (tag == 'b' && (rest == "0" || rest == "1")) {
            value = trace::Value::Bool(rest == "1");
        } else if (tag == 'n' && Number(rest)) {
            value = trace::Value::Number(*Number(rest));
        } else if (tag == 't' && UnhexUnits(rest)) {
            value = trace::Value::Text(*UnhexUnits(rest));
        } else if (auto bytes = tag == 'x' ? Unhex(rest) : std::nullopt) {
            value = trace::Value::Bytes(bytes->data(), bytes->size());
        } else {
            return std::nullopt;
        }
        // Fields are appended in line order, and a repeated name is kept each time.
        event.fields.emplace_back(name, std::move(value));
    }
    return event;
}

}  // namespace ce::bridge
