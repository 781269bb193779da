/*
 * Builds transcript events and values and writes them as JSON. An Event gathers its fields through
 * Add, which checks each name against the event's kind and stores the kind's own view of that
 * name; the typed helpers all go through Add. ToJson walks the value tree recursively, quoting
 * texts through text::JsonQuoted and writing bytes as hex strings.
 */
#include "trace/event.h"

#include <cstdio>
#include <cstdlib>

#include "text/json_string.h"
#include "text/utf.h"

namespace ce::trace {

// Copies size bytes starting at data, so data must point to that many readable bytes.
Value Value::Bytes(const void* data, size_t size) {
    Value v;
    v.kind = Kind::Bytes;
    const auto* p = static_cast<const uint8_t*>(data);
    v.bytes.assign(p, p + size);
    return v;
}

// Each number becomes a Number value inside a List, so {1, 2} is written as [1,2].
Value Value::Numbers(std::initializer_list<int64_t> numbers) {
    std::vector<Value> items;
    for (int64_t n : numbers) items.push_back(Number(n));
    return List(std::move(items));
}

// A linear search in insertion order; when names repeat, the first member wins.
const Value* Value::Member(std::string_view name) const {
    for (const auto& [key, value] : members)
        if (key == name) return &value;
    return nullptr;
}

Event& Event::Add(std::string_view name, Value value) {
    // The stored key is the kind's view, not the caller's, so it stays valid after a temporary
    // name string is gone.
    std::string_view declared = kind->Field(name);
    if (declared.empty()) {
        std::fprintf(stderr, "transcript: the event %.*s has no field %.*s\n", static_cast<int>(kind->name.size()),
                     kind->name.data(), static_cast<int>(name.size()), name.data());
        std::abort();
    }
    fields.emplace_back(declared, std::move(value));
    return *this;
}

Event& Event::Utf8(std::string_view name, std::string_view s) {
    auto text = text::Utf8ToUtf16(s);
    // Input that is not well-formed UTF-8 is kept byte by byte, each byte widened to one UTF-16
    // unit, so nothing is dropped.
    return Text(name, text ? *text : std::u16string(s.begin(), s.end()));
}

Event& Event::Hex(std::string_view name, const void* data, size_t size) {
    // A null data pointer records JSON null, and size is then ignored.
    return Add(name, data ? Value::Bytes(data, size) : Value::Null());
}

Event& Event::Handle(std::string_view name, const void* handle) {
    // Records the pointer's bits as a signed number, so an all-ones handle reads as -1.
    return Num(name, static_cast<int64_t>(reinterpret_cast<intptr_t>(handle)));
}

const Value* Event::Find(std::string_view name) const {
    for (const auto& [key, value] : fields)
        if (key == name) return &value;
    return nullptr;
}

namespace {

void AppendJsonString(std::string& out, std::u16string_view text) { out += text::JsonQuoted(text); }

void AppendValue(std::string& out, const Value& v) {
    switch (v.kind) {
        case Value::Kind::Null: out += "null"; break;
        case Value::Kind::Bool: out += v.flag ? "true" : "false"; break;
        case Value::Kind::Number: out += std::to_string(v.number); break;
        case Value::Kind::Text: AppendJsonString(out, v.text); break;
        case Value::Kind::Bytes: {
            // Writes two lowercase hex digits a byte, high nibble first: {0x3A, 0x05} is written
            // as "3a05".
            static const char kDigits[] = "0123456789abcdef";
            out += '"';
            for (uint8_t b : v.bytes) {
                out += kDigits[b >> 4];
                out += kDigits[b & 15];
            }
            out += '"';
            break;
        }
        case Value::Kind::List: {
            out += '[';
            for (size_t i = 0; i < v.items.size(); ++i) {
                if (i) out += ',';
                AppendValue(out, v.items[i]);
            }
            out += ']';
            break;
        }
        case Value::Kind::Object: {
            out += '{';
            for (size_t i = 0; i < v.members.size(); ++i) {
                if (i) out += ',';
                // Member names are widened byte by byte to UTF-16 so that they pass through the
                // same quoting as texts.
                AppendJsonString(out, std::u16string(v.members[i].first.begin(), v.members[i].first.end()));
                out += ':';
                AppendValue(out, v.members[i].second);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

std::string ToJson(const Value& value) {
    std::string out;
    AppendValue(out, value);
    return out;
}

std::string ToJson(const Event& event) {
    // Each object starts with the event's time and name, then its fields in the order they were
    // added. The name and the field keys come from the kind's declaration and go between quotes as
    // they stand.
    std::string out = "{\"t\":" + std::to_string(event.t) + ",\"ev\":\"";
    out += event.name();
    out += '"';
    for (const auto& [key, value] : event.fields) {
        out += ",\"";
        out += key;
        out += "\":";
        AppendValue(out, value);
    }
    out += '}';
    return out;
}

}  // namespace ce::trace
