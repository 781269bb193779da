/*
 * Converts a user action to a `user` transcript event and back. UserEvent stores the fields that
 * follow the action's verb on its script line. ActionOfEvent rebuilds the action from those
 * fields, and the `user` event kind tells the event in the readable account by rebuilding and
 * describing it.
 */
#include "wm/user_event.h"

#include "text/utf.h"
#include "trace/events.h"
#include "wm/script_verbs.h"

namespace ce {

trace::Event UserEvent(const UserAction& a) {
    trace::Event e(trace::ev::user);
    e.Utf8("action", UserAction::Name(a.kind));
    // The fields are what follows the verb on its line.
    const ScriptVerb* verb = VerbOf(a);
    // An action with no verb records only its name, and its line if it has one.
    switch (verb ? verb->args : VerbArgs::None) {
        case VerbArgs::IdText: e.Num("id", a.id).Text("text", a.text); break;
        case VerbArgs::Id: e.Num("id", a.id); break;
        case VerbArgs::Ms: e.Num("ms", a.ms); break;
        case VerbArgs::Key:
            e.Utf8("key", KeyName(a.key));
            if (a.key == DialogKey::Char) e.Text("text", a.text);
            break;
        case VerbArgs::Text: e.Text("text", a.text); break;
        case VerbArgs::None:
        case VerbArgs::NameValue:
        case VerbArgs::Word:
        case VerbArgs::Words: break;
    }
    // A `line` of 0 means the action came from no source, so the field is left out.
    if (a.line) e.Num("line", a.line);
    return e;
}

std::optional<UserAction> ActionOfEvent(const trace::Event& e) {
    if (e.kind != &trace::ev::user) return std::nullopt;
    const trace::Value* action = e.Find("action");
    if (!action) return std::nullopt;
    UserAction a;
    bool known = false;
    // The name is matched against the script verbs; expect and header are never rebuilt from an
    // event, so an event naming them gives nothing.
    for (const ScriptVerb& v : ScriptVerbs())
        if (text::Utf16ToUtf8(action->text) == v.name && v.kind != UserAction::Kind::Expect &&
            v.kind != UserAction::Kind::Header) {
            a.kind = v.kind;
            known = true;
        }
    if (!known) return std::nullopt;
    if (const trace::Value* id = e.Find("id")) a.id = static_cast<int>(id->number);
    if (const trace::Value* ms = e.Find("ms")) a.ms = static_cast<uint32_t>(ms->number);
    if (const trace::Value* text = e.Find("text")) a.text = text->text;
    if (const trace::Value* key = e.Find("key"))
        a.key = KeyFromName(text::Utf16ToUtf8(key->text)).value_or(DialogKey::Char);
    return a;
}

}  // namespace ce

namespace ce::trace::ev {

// The account tells the user's action as the script's line for it.
constinit const EventKind user{"user", "action id key text ms line", [](const Event& e) {
    auto action = ActionOfEvent(e);
    // An event that does not rebuild into an action is told as "?".
    return "> the user: " + (action ? action->Describe() : std::string("?"));
}};

}  // namespace ce::trace::ev
