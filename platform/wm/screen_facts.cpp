/*
 * Turns a ScreenFacts snapshot and a parsed UserAction into verdicts, and words each failure.
 * TurnOf decides what an action comes to. A message box in front takes everything but checks,
 * waits and the end of input. Otherwise ActionMisfit tests the verb's target against the dialog's
 * controls. CheckMismatch tests expect verbs against the same snapshot, or against the board's
 * settings for state checks. The Report functions write each outcome to the kernel's transcript
 * and then pass it to the front end when one is given.
 */
#include "wm/screen_facts.h"

#include "kernel/kernel.h"
#include "text/excerpt.h"
#include "text/join.h"
#include "text/utf.h"
#include "trace/events.h"
#include "wm/script_verbs.h"

namespace ce {

namespace {

// Converts to UTF-8 before quoting, so texts found on the screen read the same way as the script's
// own.
std::string Quoted(const std::u16string& text) { return text::Quoted(text::Utf16ToUtf8(text)); }

// Returns nothing when the setting equals the action's text. Otherwise it returns the stored value
// quoted, or a sentence when there is no board or no such setting.
std::optional<std::string> SettingMismatch(const UserAction& a) {
    const Board* board = Kernel::Get().board.get();
    std::optional<std::string> value = board ? board->Setting(a.name) : std::nullopt;
    // A missing board and a missing setting both end here with the same wording.
    if (!value) return "no setting " + text::Excerpt(a.name) + " on this terminal";
    // The board keeps UTF-8 and the script's text is UTF-16. A value that fails to convert never
    // matches, and it is reported as found.
    auto expected = text::Utf8ToUtf16(*value);
    if (expected && *expected == a.text) return std::nullopt;
    return text::Quoted(*value);
}

}  // namespace

// Linear search in template order, where the first match wins. With duplicate ids, the later
// controls are never returned. The pointer stays valid only while `controls` is not changed.
const ControlFacts* ScreenFacts::Find(int id) const {
    for (const ControlFacts& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

// Lists the ids in template order, and repeats any duplicate ids as they stand.
std::string ScreenFacts::NoControl(int id) const {
    std::vector<std::string> named;
    for (const ControlFacts& c : controls)
        if (c.id != -1) named.push_back(std::to_string(c.id));
    return "no control " + std::to_string(id) + " (the dialog has " + (named.empty() ? "none" : text::Join(named, ", ")) + ")";
}

std::string DescribeDialog(int id, const std::u16string& caption) {
    return "dialog " + std::to_string(id) + " " + Quoted(caption);
}

// An action with no verb row gets target None and always fits, as does any verb whose target is
// None.
std::optional<std::string> ActionMisfit(const UserAction& a, const ScreenFacts& s) {
    const ScriptVerb* verb = VerbOf(a);
    VerbTarget target = verb ? verb->target : VerbTarget::None;
    // Only the presence of a box matters here; the dialog's controls are not looked at.
    if (target == VerbTarget::MessageBox) return s.box ? std::nullopt : std::optional<std::string>("no message box is open");
    if (target == VerbTarget::None) return std::nullopt;
    const ControlFacts* control = s.Find(a.id);
    std::string named = "control " + std::to_string(a.id);
    // With no dialog open, `controls` is empty. Any id then reads "the dialog has no control 5
    // (the dialog has none)".
    if (!control) return s.dialog.value_or("the dialog") + " has " + s.NoControl(a.id);
    // This is tested before the kind, so a hidden edit box given to `click` is reported as hidden,
    // not as "not a button".
    if (!control->visible || !control->enabled) return named + " is hidden or disabled";
    switch (target) {
        case VerbTarget::EditBox:
            if (control->kind != ControlFacts::Kind::Edit) return named + " is not an edit box";
            if (a.text.find(u'\0') != std::u16string::npos) return std::string("an edit box takes no U+0000: a user cannot type one");
            break;
        case VerbTarget::Button:
            if (control->kind != ControlFacts::Kind::Button) return named + " is not a button";
            break;
        case VerbTarget::TabStop:
            if (!control->tabStop) return named + " takes no focus";
            break;
        // MessageBox and None never get this far; other targets need only a visible, enabled
        // control.
        default: break;
    }
    return std::nullopt;
}

// On a mismatch, returns a description of what was found, to follow "found" in the failure line.
std::optional<std::string> CheckMismatch(const UserAction& a, const ScreenFacts& s) {
    switch (a.check) {
        case Check::Text: {
            // Only the text check needs a dialog; focus and box checks work on an empty snapshot
            // too.
            if (!s.dialog) return std::string("no dialog open");
            const ControlFacts* control = s.Find(a.id);
            if (!control) return s.NoControl(a.id);
            if (control->text == a.text) return std::nullopt;
            return Quoted(control->text);
        }
        case Check::Focus:
            // Compares an optional id with the action's id. An empty focus never equals it, so it
            // falls to "no control with the focus".
            if (s.focus == a.id) return std::nullopt;
            return s.focus ? "the focus on control " + std::to_string(*s.focus) : "no control with the focus";
        case Check::Box:
            // An optional text compared with the expected one: with no box up this fails and
            // reports "no message box".
            if (s.box == a.text) return std::nullopt;
            return s.box ? "a message box saying " + Quoted(*s.box) : "no message box";
        case Check::NoBox:
            if (!s.box) return std::nullopt;
            return "a message box saying " + Quoted(*s.box);
        case Check::State: return SettingMismatch(a);
    }
    // Reached only for a Check value outside its enumerators.
    return std::string("an unknown check");
}

// The order matters. End of input, checks and waits are settled before the box test, so they pass
// through while a box is up.
Turn TurnOf(const UserAction& a, const ScreenFacts& s) {
    using K = UserAction::Kind;
    if (a.kind == K::EndOfInput) return {Turn::Kind::LeftOpen, ""};
    if (a.kind == K::Expect) return {Turn::Kind::Check, ""};
    if (a.kind == K::Wait) return {Turn::Kind::Wait, ""};
    if (s.box) {
        // The box's only button is OK: Enter, Space and Esc all press it.
        if (a.kind == K::Dismiss) return {Turn::Kind::Dismiss, ""};
        // Any other key is taken by the box and does nothing, so the run goes on.
        if (a.kind == K::Key)
            return {a.key == DialogKey::Enter || a.key == DialogKey::Space || a.key == DialogKey::Esc ? Turn::Kind::Dismiss
                                                                                                     : Turn::Kind::Nothing,
                    ""};
        // Everything else is refused while a box is up, `click`, `ok` and `cancel` included.
        return {Turn::Kind::Reject, std::string("a message box is in front; ") + UserAction::Name(a.kind) +
                                        " does not reach the dialog until it is dismissed"};
    }
    if (auto why = ActionMisfit(a, s)) return {Turn::Kind::Reject, *why};
    return {Turn::Kind::Act, ""};
}

// The transcript gets the event even when there is no front end to tell.
void ReportRejection(const UserAction& a, const std::string& why, FrontEnd* frontEnd) {
    Kernel::Get().transcript.Emit(trace::Event(trace::ev::scriptError).Num("line", a.line).Utf8("error", why));
    if (frontEnd) frontEnd->Rejected(a, why);
}

// The box is named in preference to the dialog, since it is the window in front.
std::string ReportLeftOpen(const ScreenFacts& s, FrontEnd* frontEnd) {
    std::string what = s.box ? "message box " + Quoted(*s.box) : s.dialog.value_or("the dialog");
    Kernel::Get().transcript.Emit(trace::Event(trace::ev::leftOpen).Utf8("what", what));
    if (frontEnd) frontEnd->LeftOpen(what);
    return what;
}

// Returns true when the check held, that is, when nothing was found against it.
bool ReportCheck(const UserAction& a, const std::optional<std::string>& found, FrontEnd* frontEnd) {
    trace::Event e(trace::ev::expect);
    e.Utf8("check", a.Describe()).Bool("ok", !found);
    if (found) e.Utf8("found", *found);
    // A line of 0 is left out of the event.
    if (a.line) e.Num("line", a.line);
    Kernel::Get().transcript.Emit(std::move(e));
    if (found && frontEnd) frontEnd->CheckFailed(a, *found);
    return !found;
}

}  // namespace ce
