#include <string>

#include "text/excerpt.h"
#include "text/utf.h"
#include "wm/front_end.h"

namespace ce {

namespace {

// A text as a script writes it: in double quotes, a quote or backslash
// escaped, control characters escaped, at most a few hundred characters.
std::string Quoted(const std::u16string& text) {
    std::string out;
    for (char c : text::Utf16ToUtf8(text)) {
        if (c == '"') out += '\\';
        out += c;
    }
    return text::Quoted(out);
}

const char* CheckName(Check check) {
    switch (check) {
        case Check::Text: return "expect-text";
        case Check::Focus: return "expect-focus";
        case Check::Box: return "expect-box";
        case Check::NoBox: return "expect-no-box";
        case Check::State: return "expect-state";
    }
    return "expect";
}

}  // namespace

const char* UserAction::Name(Kind kind) {
    switch (kind) {
        case Kind::SetText: return "set-text";
        case Kind::Click: return "click";
        case Kind::Focus: return "focus";
        case Kind::Ok: return "ok";
        case Kind::Cancel: return "cancel";
        case Kind::Dismiss: return "dismiss";
        case Kind::Wait: return "wait";
        case Kind::Key: return "key";
        case Kind::Type: return "type";
        case Kind::Expect: return "expect";
        case Kind::EndOfInput: return "end";
    }
    return "?";
}

std::string UserAction::Describe() const {
    switch (kind) {
        case Kind::SetText: return "set-text " + std::to_string(id) + " " + Quoted(text);
        case Kind::Click:
        case Kind::Focus: return std::string(Name(kind)) + " " + std::to_string(id);
        case Kind::Wait: return "wait " + std::to_string(ms);
        case Kind::Key: return std::string("key ") + (key == DialogKey::Char ? text::Excerpt(text::Utf16ToUtf8(text)) : KeyName(key));
        case Kind::Type: return "type " + Quoted(text);
        case Kind::Expect: {
            std::string named = CheckName(check);
            switch (check) {
                case Check::Text: return named + " " + std::to_string(id) + " " + Quoted(text);
                case Check::Focus: return named + " " + std::to_string(id);
                case Check::Box: return named + " " + Quoted(text);
                case Check::NoBox: return named;
                case Check::State: return named + " " + name + " " + Quoted(text);
            }
            return named;
        }
        default: return Name(kind);
    }
}

}  // namespace ce
