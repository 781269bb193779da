/*
 * Turns a UserAction back into the script line that names it. Describe looks the action up among
 * the script verbs and appends the arguments that verb takes. Written and Word quote texts and
 * names so the parser reads them back, and cut long ones with a mark that no script line can
 * carry.
 */
#include "wm/user_action.h"

#include "text/json_string.h"
#include "text/utf.h"
#include "wm/script_verbs.h"

namespace ce {

namespace {

// A text as a script writes it; one cut short is marked after its quotes,
// where no script line has anything.
std::string Written(const std::u16string& text, size_t maxCharacters) {
    // JsonQuoted reports through `cut` whether it stopped at maxCharacters; a text that was not
    // cut goes back as quoted.
    bool cut = false;
    std::string quoted = text::JsonQuoted(text, maxCharacters, &cut);
    if (!cut) return quoted;
    size_t characters = 0;
    // The count is of characters, not UTF-16 units: a low surrogate right after a high one is the
    // second half of one character and is skipped, so u"a😀" counts 2.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(i > 0 && text[i] >= 0xDC00 && text[i] <= 0xDFFF && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF)) ++characters;
    quoted += "… (" + std::to_string(characters) + " characters in all)";
    return quoted;
}

// A name as a script writes it: a bare word when it reads back as one.
std::string Word(const std::string& name, size_t maxCharacters) {
    // A name stays bare only if it is non-empty, does not start with a quote, and has only
    // printable ASCII other than space and '#'; anything else is quoted like a text, and a name
    // that is not valid UTF-8 becomes "?".
    bool plain = !name.empty() && name.front() != '"';
    for (char c : name) plain &= c > 0x20 && c < 0x7F && c != '#';
    auto wide = text::Utf8ToUtf16(name);
    return plain ? name : Written(wide.value_or(u"?"), maxCharacters);
}

}  // namespace

const char* UserAction::Name(Kind kind) {
    if (kind == Kind::Expect) return "expect";
    if (kind == Kind::Header) return "header";
    for (const ScriptVerb& v : ScriptVerbs())
        if (v.kind == kind) return v.name.data();
    return "end";
}

std::string UserAction::Describe(size_t maxCharacters) const {
    const ScriptVerb* verb = VerbOf(*this);
    // An action with no verb gives only its bare name from Name, with no arguments.
    if (!verb) return Name(kind);
    std::string line(verb->name);
    switch (verb->args) {
        case VerbArgs::None: break;
        case VerbArgs::Id: line += " " + std::to_string(id); break;
        case VerbArgs::IdText: line += " " + std::to_string(id) + " " + Written(text, maxCharacters); break;
        case VerbArgs::Text: line += " " + Written(text, maxCharacters); break;
        // A Char key writes its character as a quoted text; any other key writes its name.
        case VerbArgs::Key: line += " " + (key == DialogKey::Char ? Written(text, maxCharacters) : std::string(KeyName(key))); break;
        case VerbArgs::Ms: line += " " + std::to_string(ms); break;
        case VerbArgs::NameValue: line += " " + Word(name, maxCharacters) + " " + Written(text, maxCharacters); break;
        case VerbArgs::Word:
        case VerbArgs::Words:
            for (const std::string& w : words) line += " " + Word(w, maxCharacters);
            break;
    }
    return line;
}

}  // namespace ce
