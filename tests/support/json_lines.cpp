/*
 * Reads a JSON Lines transcript, one flat object per line, back into trace events. Parser is a
 * small recursive-descent reader over one line: a cursor into a string_view and an ok flag that
 * turns false at the first error and stays false, so callers check it once after a run of calls.
 * ParseTranscript drives it key by key, takes "t" as the time and "ev" as the kind name, and
 * checks every other key against that kind's declared fields. At the first bad line it records a
 * gtest failure and returns the events read so far.
 */
#include "support/json_lines.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>

#include "support/sequence.h"
#include "text/json_string.h"

namespace test {

namespace {

using ce::trace::Event;
using ce::trace::Value;

struct Parser {
    std::string_view s;
    size_t i = 0;
    bool ok = true;

    // Only spaces and tabs are skipped, because the transcript is split into lines before any line
    // is parsed.
    void Space() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    }
    bool Eat(char c) {
        Space();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    std::u16string String() {
        Space();
        size_t used = 0;
        // The cursor moves only on success, by the count ParseJsonString reports; on failure ok is
        // cleared and an empty string comes back.
        auto parsed = ce::text::ParseJsonString(s.substr(i), used);
        if (auto* text = std::get_if<std::u16string>(&parsed)) {
            i += used;
            return *text;
        }
        ok = false;
        return {};
    }
    Value Scalar() {
        Space();
        if (i >= s.size()) {
            ok = false;
            return {};
        }
        if (s[i] == '"') return Value::Text(String());
        if (Eat('[')) {
            std::vector<Value> items;
            // The first element needs no comma before it, and "[]" ends at once. A line that ends
            // before ']' makes Scalar clear ok, which stops the loop.
            for (bool first = true; ok && !Eat(']'); first = false) {
                if (!first && !Eat(',')) ok = false;
                if (ok) items.push_back(Scalar());
            }
            return Value::List(std::move(items));
        }
        if (Eat('{')) {
            std::vector<std::pair<std::string, Value>> members;
            for (bool first = true; ok && !Eat('}'); first = false) {
                if (!first && !Eat(',')) ok = false;
                std::u16string key = String();
                if (!ok || !Eat(':')) ok = false;
                // Each UTF-16 unit of the key is copied into one char, so a key comes through
                // intact only if it is ASCII.
                if (ok) members.emplace_back(std::string(key.begin(), key.end()), Scalar());
            }
            return Value::Object(std::move(members));
        }
        for (auto [word, value] : {std::pair{"true", Value::Bool(true)}, std::pair{"false", Value::Bool(false)},
                                   std::pair{"null", Value::Null()}})
            if (s.substr(i, std::strlen(word)) == word) {
                i += std::strlen(word);
                return value;
            }
        int64_t n = 0;
        // Only integers are read: "-5" gives -5, but "1.5" gives 1 and leaves ".5" to fail later.
        // A leading '+' or a value outside int64 sets ec and fails.
        auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), n);
        if (ec != std::errc()) {
            ok = false;
            return {};
        }
        i = end - s.data();
        return Value::Number(n);
    }
};

}  // namespace

std::vector<Event> ParseTranscript(const std::string& jsonLines) {
    std::vector<Event> events;
    size_t start = 0;
    int lineNumber = 0;
    // A last line with no trailing newline is still read. Empty lines are skipped but still
    // counted, so failure messages name the right line.
    while (start < jsonLines.size()) {
        size_t end = jsonLines.find('\n', start);
        if (end == std::string::npos) end = jsonLines.size();
        std::string_view line(jsonLines.data() + start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.empty()) continue;
        Parser p{line};
        int64_t t = 0;
        std::string name;
        std::vector<std::pair<std::string, Value>> fields;
        bool ok = p.Eat('{');
        bool first = true;
        while (ok && !p.Eat('}')) {
            if (!first) ok = p.Eat(',');
            first = false;
            std::u16string key = p.String();
            ok = ok && p.ok && p.Eat(':');
            Value v = p.Scalar();
            ok = ok && p.ok;
            std::string k(key.begin(), key.end());
            // If a key appears twice, a later "t" or "ev" overrides the earlier one, while other
            // keys are all kept, in order.
            if (k == "t") t = v.number;
            else if (k == "ev") name = std::string(v.text.begin(), v.text.end());
            else fields.emplace_back(k, v);
        }
        // An empty name means the line had no "ev" key, or that its value was empty.
        if (!ok || name.empty()) {
            ADD_FAILURE() << "transcript line " << lineNumber << " is not an event: " << line;
            return events;
        }
        Kind kind(name.c_str());
        // Kind's constructor has already reported the unknown name, so this returns without a
        // second failure.
        if (!kind.get()) return events;
        Event e(*kind.get());
        e.t = t;
        for (auto& [k, v] : fields) {
            if (kind.get()->Field(k).empty()) {
                ADD_FAILURE() << "transcript line " << lineNumber << ": the event " << name << " has no field " << k;
                return events;
            }
            e.Add(k, std::move(v));
        }
        events.push_back(std::move(e));
    }
    return events;
}

}  // namespace test
