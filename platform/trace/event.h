// One transcript event: its kind, the terminal time it happened at, and its
// fields in the order they were added.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "trace/event_kind.h"

namespace ce::trace {

struct Value {
    enum class Kind { Null, Bool, Number, Text, Bytes, List, Object };
    Kind kind = Kind::Null;
    bool flag = false;
    int64_t number = 0;
    std::u16string text;           // Text: UTF-16 as the terminal holds it
    std::vector<uint8_t> bytes;    // Bytes: written as lowercase hex
    std::vector<Value> items;      // List: a JSON array
    std::vector<std::pair<std::string, Value>> members;  // Object: a JSON object, in order

    static Value Null() { return {}; }
    static Value Bool(bool b) { Value v; v.kind = Kind::Bool; v.flag = b; return v; }
    static Value Number(int64_t n) { Value v; v.kind = Kind::Number; v.number = n; return v; }
    static Value Text(std::u16string s) { Value v; v.kind = Kind::Text; v.text = std::move(s); return v; }
    static Value Bytes(const void* data, size_t size);
    static Value List(std::vector<Value> items) { Value v; v.kind = Kind::List; v.items = std::move(items); return v; }
    static Value Numbers(std::initializer_list<int64_t> numbers);
    static Value Object(std::vector<std::pair<std::string, Value>> members) {
        Value v;
        v.kind = Kind::Object;
        v.members = std::move(members);
        return v;
    }
    const Value* Member(std::string_view name) const;
    bool operator==(const Value&) const = default;
};

struct Event {
    int64_t t = 0;
    const EventKind* kind;
    // Field names point into the kind's declaration.
    std::vector<std::pair<std::string_view, Value>> fields;

    explicit Event(const EventKind& k) : kind(&k) {}
    std::string_view name() const { return kind->name; }

    // A field the kind does not declare is a fault of the emitter: the
    // process stops, naming the event and the field.
    Event& Add(std::string_view name, Value value);
    Event& Num(std::string_view name, int64_t n) { return Add(name, Value::Number(n)); }
    Event& Bool(std::string_view name, bool b) { return Add(name, Value::Bool(b)); }
    Event& Text(std::string_view name, std::u16string s) { return Add(name, Value::Text(std::move(s))); }
    Event& Utf8(std::string_view name, std::string_view s);
    Event& Null(std::string_view name) { return Add(name, Value::Null()); }
    // A byte buffer, or null when there is none.
    Event& Hex(std::string_view name, const void* data, size_t size);
    // A handle as a number: 0 for null, -1 for INVALID_HANDLE_VALUE.
    Event& Handle(std::string_view name, const void* handle);

    const Value* Find(std::string_view name) const;
};

// The transcript form of an event: one JSON object, no newline.
std::string ToJson(const Event& event);
// The transcript form of one value: bytes and texts both as JSON strings.
std::string ToJson(const Value& value);

}  // namespace ce::trace
