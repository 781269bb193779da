/*
 * Turns WebDriver locators into tests on the controls of a screen given as JSON, and finds matches
 * by their index in its "controls" array. ParseLocator produces a Locator that Find applies.
 * ElementRef and ElementOf build and check references of the form d<dialog id>c<index> against the
 * same screen, so a reference stops resolving once the dialog in front has another id. Property
 * and PageSource read the same control fields (id, class, text, rect, visible, enabled, focused),
 * and PageSource passes their text through MarkupEscaped.
 */
#include "serve/elements.h"

#include <cctype>

#include "text/utf.h"

namespace terminal::serve {

namespace {

using json = nlohmann::json;

Failure Invalid(std::string why) { return {WebDriverError::InvalidArgument, std::move(why)}; }

// Unequal lengths fail at once. Each byte is folded separately with std::tolower, so a letter that
// UTF-8 spells in several bytes is compared as its raw bytes.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// CSS escapes taken out: "\31 000" is "1000", "\." is ".".
std::optional<std::string> Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash as the last character has nothing to escape, and the whole text is refused.
        if (++i >= text.size()) return std::nullopt;
        size_t digits = 0;
        uint32_t code = 0;
        // Up to six hex digits are read as one code point. In "\31 000" the digits 3 and 1 give
        // 0x31, and reading stops at the space.
        while (digits < 6 && i + digits < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + digits]))) {
            code = code * 16 + static_cast<uint32_t>(std::stoi(std::string(1, text[i + digits]), nullptr, 16));
            ++digits;
        }
        // With no hex digit after the backslash, the next character is taken as it is, so "\."
        // gives ".".
        if (digits == 0) {
            out += text[i];
            continue;
        }
        // The index steps past the digits and past one following space, which ends the escape; the
        // decrement offsets the loop's ++i. In "\31 000" the index ends on the space (3), and the
        // loop resumes at index 4, giving "1000".
        i += digits;
        if (i < text.size() && text[i] == ' ') ++i;
        --i;
        // Zero, values past 0x10FFFF and surrogate halves all become U+FFFD.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
        out += ce::text::Utf32ToUtf8(std::u32string(1, code));
    }
    return out;
}

// A quoted attribute value: its text between the quotes, unescaped.
std::optional<std::string> Quoted(const std::string& text) {
    // Only a value whose first and last characters are the same quote loses them. An unquoted
    // value is unescaped as it stands, so [id=5] and [id="5"] both give "5".
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        return Unescape(text.substr(1, text.size() - 2));
    return Unescape(text);
}

}  // namespace

// Each "&" is dropped, and the character after it is kept only when that character is another "&".
// "Save &As" gives "Save As", "A && B" gives "A & B", and a trailing "&" disappears.
std::string WithoutMnemonics(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') out += text[++i];
            continue;
        }
        out += text[i];
    }
    return out;
}

// "tag name" always tests the window class and "accessibility id" the control id, with the value
// unchecked. Only "css selector" is parsed further, by its first character.
std::variant<Locator, Failure> ParseLocator(const std::string& strategy, const std::string& value) {
    if (strategy == "tag name") return Locator{Locator::By::Class, value};
    if (strategy == "accessibility id") return Locator{Locator::By::Id, value};
    if (strategy != "css selector")
        return Invalid("locator strategy \"" + strategy + "\" is not one of this server's: css selector, tag name, accessibility id");
    // Only spaces are trimmed from the ends, not tabs.
    std::string v = value;
    while (!v.empty() && v.front() == ' ') v.erase(0, 1);
    while (!v.empty() && v.back() == ' ') v.pop_back();
    // #ID and .CLASS take the rest unescaped. A failed unescape (a trailing backslash) falls
    // through to the error at the end.
    if (v.starts_with("#")) {
        auto id = Unescape(v.substr(1));
        if (id) return Locator{Locator::By::Id, *id};
    } else if (v.starts_with(".")) {
        auto name = Unescape(v.substr(1));
        if (name) return Locator{Locator::By::Class, *name};
    } else if (v.starts_with("[") && v.ends_with("]")) {
        // The attribute is cut at the first '='. Trailing spaces are dropped from the name and
        // leading spaces from the value, so [name = "OK"] gives By::Name "OK". No '=', or an
        // attribute other than id, name or class, ends in the error.
        std::string inside = v.substr(1, v.size() - 2);
        size_t equals = inside.find('=');
        if (equals != std::string::npos) {
            std::string attribute = inside.substr(0, equals);
            while (!attribute.empty() && attribute.back() == ' ') attribute.pop_back();
            std::string rest = inside.substr(equals + 1);
            while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
            auto quoted = Quoted(rest);
            if (quoted && attribute == "id") return Locator{Locator::By::Id, *quoted};
            if (quoted && attribute == "name") return Locator{Locator::By::Name, *quoted};
            if (quoted && attribute == "class") return Locator{Locator::By::Class, *quoted};
        }
    } else if (!v.empty() && v.find_first_of(" .#[]:>+~*,") == std::string::npos) {
        return Locator{Locator::By::Class, v};  // a type selector: the window class
    }
    return Invalid("CSS selector \"" + value + "\": this server takes [id=\"…\"], [name=\"…\"], [class=\"…\"], #ID, .CLASS and CLASS");
}

// Tests every control in order and returns matching indexes, so the first match is found[0]. Id
// compares the integer id as decimal text, so "07" never matches 7. Name compares against the text
// without mnemonics. Class ignores case. A screen that is not an object gives no matches.
std::vector<size_t> Find(const json& screen, const Locator& locator) {
    std::vector<size_t> found;
    if (!screen.is_object()) return found;
    const json& controls = screen["controls"];
    for (size_t i = 0; i < controls.size(); ++i) {
        const json& c = controls[i];
        bool match = false;
        switch (locator.by) {
            case Locator::By::Id: match = std::to_string(c["id"].get<int>()) == locator.value; break;
            case Locator::By::Name: match = WithoutMnemonics(c["text"].get<std::string>()) == locator.value; break;
            case Locator::By::Class: match = SameIgnoringCase(c["class"].get<std::string>(), locator.value); break;
        }
        if (match) found.push_back(i);
    }
    return found;
}

// ElementOf accepts only references built with the current dialog's id, so an index from an
// earlier dialog is refused.
std::string ElementRef(const json& screen, size_t index) {
    return "d" + std::to_string(screen["dialog"]["id"].get<int>()) + "c" + std::to_string(index);
}

std::variant<size_t, Failure> ElementOf(const json& screen, const std::string& ref) {
    Failure none{WebDriverError::NoSuchElement, "no element " + ref + " in the dialog in front"};
    if (!screen.is_object() || screen["dialog"].is_null()) return none;
    std::string prefix = "d" + std::to_string(screen["dialog"]["id"].get<int>()) + "c";
    // A reference is refused when it has another dialog's prefix, no digits after the prefix, any
    // non-digit, or more than six digits. The six-digit cap keeps stoul well inside range. On
    // dialog 102, "d102c3" gives 3, while "d102c" and "d102c3x" give no such element.
    if (!ref.starts_with(prefix) || ref.size() == prefix.size() ||
        ref.find_first_not_of("0123456789", prefix.size()) != std::string::npos || ref.size() > prefix.size() + 6)
        return none;
    size_t index = std::stoul(ref.substr(prefix.size()));
    // A well-formed index past the last control is also no such element.
    if (index >= screen["controls"].size()) return none;
    return index;
}

// Only an object whose element key holds a string yields a reference. Any other shape yields
// nothing, not an error.
std::optional<std::string> RefIn(const json& element) {
    if (element.is_object() && element.contains(kElementKey) && element[kElementKey].is_string())
        return element[kElementKey].get<std::string>();
    return std::nullopt;
}

// id comes back as decimal text, and "className" is a second name for class. "text" and "value"
// both give the raw text with its "&" marks; "name" gives it without them.
json Property(const json& c, const std::string& name) {
    if (name == "id") return std::to_string(c["id"].get<int>());
    if (name == "class" || name == "className") return c["class"];
    if (name == "text" || name == "value") return c["text"];
    if (name == "name") return WithoutMnemonics(c["text"].get<std::string>());
    if (name == "focused") return c["focused"];
    if (name == "enabled") return c["enabled"];
    if (name == "visible") return c["visible"];
    return nullptr;
}

namespace {

// rect is [left, top, right, bottom], and width and height are differences: [10,20,110,45] gives
// x="10" y="20" width="100" height="25".
std::string RectAttributes(const json& r) {
    int l = r[0], t = r[1], ri = r[2], b = r[3];
    return " x=\"" + std::to_string(l) + "\" y=\"" + std::to_string(t) + "\" width=\"" + std::to_string(ri - l) + "\" height=\"" +
           std::to_string(b - t) + "\"";
}

}  // namespace

// The dialog and its controls are written only when "dialog" is not null, and the box only when
// "box" is not null; with neither, just the empty screen element is returned.
std::string PageSource(const json& screen) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<screen width=\"240\" height=\"320\">\n";
    if (screen.is_object() && !screen["dialog"].is_null()) {
        const json& d = screen["dialog"];
        xml += "  <dialog id=\"" + std::to_string(d["id"].get<int>()) + "\" caption=\"" + MarkupEscaped(d["caption"]) + "\"" +
               RectAttributes(d["rect"]) + ">\n";
        // A flag is written "true" only for the JSON boolean true; a missing or other value writes
        // "false".
        for (const json& c : screen["controls"])
            xml += "    <control id=\"" + std::to_string(c["id"].get<int>()) + "\" class=\"" + MarkupEscaped(c["class"]) + "\" text=\"" +
                   MarkupEscaped(c["text"]) + "\"" + RectAttributes(c["rect"]) + " visible=\"" + (c["visible"] == true ? "true" : "false") +
                   "\" enabled=\"" + (c["enabled"] == true ? "true" : "false") + "\" focused=\"" +
                   (c["focused"] == true ? "true" : "false") + "\"/>\n";
        xml += "  </dialog>\n";
    }
    if (screen.is_object() && !screen["box"].is_null()) {
        const json& b = screen["box"];
        xml += "  <box caption=\"" + MarkupEscaped(b["caption"]) + "\" text=\"" + MarkupEscaped(b["text"]) + "\"" + RectAttributes(b["rect"]) + "/>\n";
    }
    return xml + "</screen>\n";
}

// The apostrophe is left as it is, so the result fits double-quoted attributes. Bytes below 0x20
// other than newline, tab and carriage return become decimal references: 0x01 gives "&#1;". Bytes
// 0x80 and up pass unchanged, which keeps UTF-8 whole.
std::string MarkupEscaped(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                if (static_cast<unsigned char>(ch) < 0x20 && ch != '\n' && ch != '\t' && ch != '\r')
                    out += "&#" + std::to_string(static_cast<int>(ch)) + ";";
                else
                    out += ch;
        }
    }
    return out;
}

}  // namespace terminal::serve
