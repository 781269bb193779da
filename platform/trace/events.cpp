/*
 * Defines the platform's event kinds and the functions that turn an event of each kind into one
 * line of the readable account. Each narrator reads fields by name and formats them with the
 * narration helpers, which show a missing or wrong-kind field as a placeholder instead of failing.
 * Kinds without a narrator give no line of their own, and PlatformKinds gathers these kinds for
 * FindKind.
 */
#include "trace/events.h"

#include "trace/event.h"
#include "trace/narration_text.h"

namespace ce::trace::ev {

namespace {

using namespace narration;

// A null result means the event has no such field; every formatter used below accepts null.
const Value* F(const Event& e, const char* name) { return e.Find(name); }
// Success means result is the number 1. A Bool true formats as "yes" and a missing result as "?",
// and both read as failure.
bool Succeeded(const Event& e) { return Num(F(e, "result")) == "1"; }

std::string TellCreateFile(const Event& e) {
    // A handle of -1 reads as ": no such driver", and any other value as ": handle N".
    return "open " + Quote(F(e, "name")) + (Num(F(e, "handle")) == "-1" ? ": no such driver" : ": handle " + Num(F(e, "handle")));
}

std::string TellRequest(const Event& e) {
    const Value* device = F(e, "device");
    // A device that is not text, a null one included, is told as no driver.
    std::string line = "request " + HexNum(F(e, "code")) + " to " +
                       (device && device->kind == Value::Kind::Text ? Quote(device) : std::string("no driver"));
    // Buffers are shown only when they were recorded as bytes, so a buffer recorded as null is
    // left out.
    if (const Value* in = F(e, "in"); in && in->kind == Value::Kind::Bytes) line += ", in " + Bytes(in);
    if (const Value* out = F(e, "out"); out && out->kind == Value::Kind::Bytes) line += ", out " + Bytes(out);
    return line + (Succeeded(e) ? ": accepted" : ": refused");
}

std::string TellFault(const Event& e) {
    std::string call = Plain(F(e, "call"));
    // The call name and count appear twice, the second time in the option form call:n.
    return "! call " + Num(F(e, "n")) + " of " + call + " fails, as asked (--fail " + call + ":" + Num(F(e, "n")) + ")";
}

}  // namespace

// constinit makes each kind constant-initialized, so it is ready before any dynamic initializer
// that might emit or look up an event. The narrators are captureless lambdas or plain functions,
// stored as function pointers.
constinit const EventKind CreateFileW{"CreateFileW", "name access share disposition attributes handle", TellCreateFile};
constinit const EventKind DeviceIoControl{"DeviceIoControl", "handle device code in inSize outSize out bytesReturned result",
                                          TellRequest};
constinit const EventKind CloseHandle{"CloseHandle", "handle result", [](const Event& e) {
    std::string handle = Num(F(e, "handle"));
    // Handles are compared as formatted text, so a missing handle ("?") falls through to the plain
    // "not open".
    if (Succeeded(e)) return "close handle " + handle;
    // 0 and -1 are never handles: the program's own code closes what it never opened.
    if (handle == "0" || handle == "-1")
        return "close handle " + handle + ": not open (the program closes a handle it never opened; the terminal refuses it too)";
    return "close handle " + handle + ": not open";
}};
constinit const EventKind KernelIoControl{"KernelIoControl", "code in inSize outSize result", [](const Event& e) {
    return "HAL request " + HexNum(F(e, "code")) + (Succeeded(e) ? ": accepted" : ": refused");
}};
constinit const EventKind Sleep{"Sleep", "ms", [](const Event& e) { return "the program waits " + Num(F(e, "ms")) + " ms"; }};
// Told together: the sink joins consecutive pieces into one line.
constinit const EventKind debug{"debug", "text"};
constinit const EventKind fault{"fault", "call n", TellFault};
constinit const EventKind diagnostic{"diagnostic", "text", [](const Event& e) { return "! " + Plain(F(e, "text"), ""); }};

constinit const EventKind dialog{"dialog", "id caption x y width height", [](const Event& e) {
    return "the dialog " + Quote(F(e, "caption")) + " (template " + Num(F(e, "id")) + ") opens at " + Num(F(e, "x")) + "," +
           Num(F(e, "y")) + ", " + Num(F(e, "width")) + "x" + Num(F(e, "height")) +
           " pixels (its window, frame and caption included)";
}};
constinit const EventKind setText{"setText", "id text", [](const Event& e) {
    return "control " + Num(F(e, "id")) + " shows " + Quote(F(e, "text"));
}};
constinit const EventKind focus{"focus", "id", [](const Event& e) { return "the focus is on control " + Num(F(e, "id")); }};
constinit const EventKind setIcon{"setIcon", "big icon", [](const Event& e) {
    const Value* big = F(e, "big");
    // A missing big field counts as the small icon.
    return std::string("the dialog's ") + (big && big->flag ? "big" : "small") + " icon is set";
}};
constinit const EventKind move{"move", "id x y width height"};
// For the transcript's readers; the account has the dialog's line.
constinit const EventKind layout{"layout", "what id window client controls"};
constinit const EventKind endDialog{"endDialog", "result", [](const Event& e) {
    return "the dialog ends with " + Num(F(e, "result"));
}};
constinit const EventKind destroy{"destroy", "id", [](const Event& e) { return "the dialog " + Num(F(e, "id")) + " is gone"; }};
constinit const EventKind messageBox{"messageBox", "text caption type shownType", [](const Event& e) {
    return "a message box " + Quote(F(e, "caption")) + " says " + Quote(F(e, "text")) + " (type " + Num(F(e, "type")) + ")";
}};
// No fields are declared, so any Add on an event of this kind stops the process.
constinit const EventKind dismiss{"dismiss", "", [](const Event&) { return std::string("the message box is dismissed"); }};

// user: defined in wm/user_event.cpp, where actions are written as a script says them.
constinit const EventKind leftOpen{"leftOpen", "what", [](const Event& e) {
    return "! the script ended with " + Plain(F(e, "what")) + " open";
}};
constinit const EventKind scriptError{"scriptError", "line error", [](const Event& e) {
    return "! script line " + Num(F(e, "line")) + ": " + Plain(F(e, "error"), "");
}};
constinit const EventKind scriptUnused{"scriptUnused", "line"};
constinit const EventKind expect{"expect", "check ok found line", [](const Event& e) {
    const Value* ok = F(e, "ok");
    // ok must be a true Bool; a missing one reads as a failed check.
    if (ok && ok->flag) return "check " + Plain(F(e, "check"), "") + ": holds";
    return "! check " + Plain(F(e, "check"), "") + ": fails, found " + Plain(F(e, "found"), "");
}};

constinit const EventKind AfxWinInit{"AfxWinInit", "result"};
constinit const EventKind SetRegistryKey{"SetRegistryKey", "key"};
constinit const EventKind AfxEnableControlContainer{"AfxEnableControlContainer", ""};
constinit const EventKind appDestroyed{"appDestroyed", ""};
constinit const EventKind exit{"exit", "code status openHandles windows", [](const Event& e) {
    // A missing status takes the code's value, which leaves out the second clause. Code 0 with
    // status 2 gives "the program ends with exit code 0; the run's status is 2".
    std::string code = Num(F(e, "code")), status = F(e, "status") ? Num(F(e, "status")) : code;
    return "the program ends with exit code " + code + (status == code ? "" : "; the run's status is " + status);
}};

std::span<const EventKind* const> PlatformKinds() {
    // A function-local static array, so the span returned over it stays valid for the whole
    // process.
    static const EventKind* const kinds[] = {
        &CreateFileW, &DeviceIoControl, &CloseHandle, &KernelIoControl, &Sleep,      &debug,     &fault,
        &diagnostic,  &dialog,          &setText,     &focus,           &setIcon,    &move,      &layout,    &endDialog,
        &destroy,     &messageBox,      &dismiss,     &user,            &leftOpen,   &scriptError, &scriptUnused, &expect,
        &AfxWinInit,  &SetRegistryKey,  &AfxEnableControlContainer,     &appDestroyed, &exit,
    };
    return kinds;
}

}  // namespace ce::trace::ev
