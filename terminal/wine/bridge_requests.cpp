/*
 * Answers each request line from the program's agent. Serve reads the line, looks up the handler
 * whose verb is the one the line named, and returns that handler's one-line answer. The handlers
 * run the Win32 and kernel calls with the numbers, texts and bytes taken from the request's words.
 * They add framework events and layouts to the transcript. They also pass screens to the session's
 * script player and pictures to its screenshots. The Session is the only state carried from one
 * request to the next.
 */
#include "wine/bridge_requests.h"

#include <cstdio>

#include "bridge/wire.h"
#include "kernel/kernel.h"
#include "pkfuncs.h"
#include "trace/events.h"
#include "wm/layout_event.h"
#include <windows.h>

namespace terminal::wine {

namespace bridge = ce::bridge;
namespace verbs = ce::bridge::verbs;

namespace {

std::string Num(int64_t n) { return std::to_string(n); }

// A handle travels on the wire as a number; the cast through intptr_t lets a value from NumberOf
// come back as the same HANDLE in a later request.
HANDLE HandleOf(int64_t n) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(n)); }

int64_t NumberOf(HANDLE h) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(h)); }

// One I/O control, to a driver or to the HAL, from the request's words at
// `at`: in, out, wantReturned. "<result> <out|-> <returned> <error>".
template <typename Call>
std::string IoControl(const bridge::Line& r, size_t at, Call call) {
    // A missing byte word becomes a null pointer of size 0. The out buffer is decoded from the
    // request's own bytes, so its length sets the size the call may fill, and its contents come
    // back in the answer.
    std::optional<std::vector<uint8_t>> in = r.Bytes(at), out = r.Bytes(at + 1);
    DWORD returned = 0;
    // Cleared first so that the error sent back belongs to this call and not to an earlier one.
    SetLastError(0);
    // The returned count is asked for only when the third word is exactly 1; otherwise a null
    // pointer is passed and the answer reports 0.
    BOOL ok = call(in ? in->data() : nullptr, in ? static_cast<DWORD>(in->size()) : 0, out ? out->data() : nullptr,
                   out ? static_cast<DWORD>(out->size()) : 0, r.Number(at + 2) == 1 ? &returned : nullptr);
    return Num(ok) + " " + bridge::BytesWord(out ? out->data() : nullptr, out ? out->size() : 0) + " " + Num(returned) +
           " " + Num(GetLastError());
}

// A control of a layout request, "ID:CLASS:LEFT,TOP,RIGHT,BOTTOM"; nothing
// when the word is malformed.
std::optional<ce::LaidControl> LaidControlOf(std::string_view word) {
    // When there is no first colon, second is npos too, so one test rejects a word with fewer than
    // two colons.
    size_t first = word.find(':'), second = first == std::string_view::npos ? first : word.find(':', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    auto id = bridge::Number(word.substr(0, first));
    auto className = bridge::UnhexUnits(word.substr(first + 1, second - first - 1));
    LONG edges[4];
    std::string_view rest = word.substr(second + 1);
    // The first three edges end at a comma and the fourth runs to the word's end:
    // "12:HEX:4,8,60,20" gives RECT{4,8,60,20}.
    for (int i = 0; i < 4; ++i) {
        size_t comma = i < 3 ? rest.find(',') : rest.size();
        auto n = comma == std::string_view::npos ? std::nullopt : bridge::Number(rest.substr(0, comma));
        if (!n) return std::nullopt;
        edges[i] = static_cast<LONG>(*n);
        rest = comma < rest.size() ? rest.substr(comma + 1) : std::string_view();
    }
    // The id and class name are checked only after the edges, so any malformed part gives nothing.
    if (!id || !className) return std::nullopt;
    return ce::LaidControl{static_cast<int>(*id), *className, RECT{edges[0], edges[1], edges[2], edges[3]}};
}

// wine-bridge's answer to each request, by verb.
struct Handler {
    // Held by reference, because Serve matches a handler by the address of the Verb that
    // ReadRequestLine found.
    const bridge::Verb& verb;
    std::string (*serve)(const bridge::Line& request, Session& session);
};

// A verb with no entry here is answered "unknown".
const Handler kHandlers[] = {
    {verbs::CreateFileW,
     [](const bridge::Line& r, Session&) {
         std::optional<std::u16string> name = r.Text(0);
         SetLastError(0);
         HANDLE h = CreateFileW(name ? name->c_str() : nullptr, static_cast<DWORD>(r.Number(1)),
                                static_cast<DWORD>(r.Number(2)), nullptr, static_cast<DWORD>(r.Number(3)),
                                static_cast<DWORD>(r.Number(4)), nullptr);
         // The handle goes back as a number, which later DeviceIoControl and CloseHandle requests
         // send in their first word.
         return Num(NumberOf(h)) + " " + Num(GetLastError());
     }},
    {verbs::DeviceIoControl,
     [](const bridge::Line& r, Session&) {
         // The words are handle and code, then in, out and wantReturned from word 2 on.
         HANDLE h = HandleOf(r.Number(0));
         auto code = static_cast<DWORD>(r.Number(1));
         return IoControl(r, 2, [&](LPVOID in, DWORD inSize, LPVOID out, DWORD outSize, LPDWORD ret) {
             return DeviceIoControl(h, code, in, inSize, out, outSize, ret, nullptr);
         });
     }},
    {verbs::KernelIoControl,
     [](const bridge::Line& r, Session&) {
         auto code = static_cast<DWORD>(r.Number(0));
         return IoControl(r, 1, [&](LPVOID in, DWORD inSize, LPVOID out, DWORD outSize, LPDWORD ret) {
             return KernelIoControl(code, in, inSize, out, outSize, ret);
         });
     }},
    {verbs::CloseHandle,
     [](const bridge::Line& r, Session&) {
         SetLastError(0);
         BOOL ok = CloseHandle(HandleOf(r.Number(0)));
         return Num(ok) + " " + Num(GetLastError());
     }},
    {verbs::Sleep,
     [](const bridge::Line& r, Session&) {
         // The answer is written only after the sleep, so the agent's call blocks for the whole
         // time.
         Sleep(static_cast<DWORD>(r.Number(0)));
         return std::string("ok");
     }},
    {verbs::NKDbgPrintfW,
     [](const bridge::Line& r, Session&) {
         ce::Kernel::Get().Debug(r.Text(0).value_or(u""));
         return std::string("ok");
     }},
    {verbs::Event,
     [](const bridge::Line& r, Session& session) -> std::string {
         auto event = bridge::DecodeEvent(r.Rest());
         if (!event) return "bad event: no event of a known kind";
         const ce::trace::Value* id = event->Find("id");
         const ce::trace::Value* text = event->Find("text");
         // A text the program set itself is stored with the player first, so that the next
         // screen's NoteEdits does not report it as the user's edit.
         if (event->kind == &ce::trace::ev::setText && id && text && session.player)
             session.player->ProgramSetText(static_cast<int>(id->number), text->text);
         ce::Kernel::Get().transcript.Emit(std::move(*event));
         return "ok";
     }},
    {verbs::Shot,
     [](const bridge::Line& r, Session& session) {
         // A picture that cannot be written ends the pictures, not the run.
         if (session.screenshots)
             if (auto error = session.screenshots->Take(r.Word(0), r.Word(1), r.Word(2))) {
                 // Resetting the optional makes every later Shot skip the picture and just answer
                 // "ok".
                 std::fprintf(stderr, "terminal-sim: --screenshot: %s; no more pictures are taken\n", error->c_str());
                 session.screenshots.reset();
             }
         return std::string("ok");
     }},
    {verbs::Layout,
     [](const bridge::Line& r, Session&) -> std::string {
         // The words are: what is laid out, the template number or kNone, two rectangles in words
         // 2-5 and 6-9, then one control a word from word 10.
         bool box = r.Word(0) == "box";
         if (!box && r.Word(0) != "dialog") return "bad layout: what is laid out is dialog or box";
         if (box != (r.Word(1) == bridge::kNone)) return "bad layout: a dialog has a template and a box none";
         auto rect = [&](size_t at) {
             return RECT{static_cast<LONG>(r.Number(at)), static_cast<LONG>(r.Number(at + 1)),
                         static_cast<LONG>(r.Number(at + 2)), static_cast<LONG>(r.Number(at + 3))};
         };
         std::vector<ce::LaidControl> controls;
         for (size_t i = 10; i < r.size(); ++i) {
             auto control = LaidControlOf(r.Word(i));
             if (!control) return "bad layout: a control's word is malformed";
             controls.push_back(*control);
         }
         ce::Kernel::Get().transcript.Emit(box ? ce::BoxLayoutEvent(rect(2), rect(6), controls)
                                               : ce::LayoutEvent(static_cast<int>(r.Number(1)), rect(2), rect(6), controls));
         return "ok";
     }},
    {verbs::Next,
     [](const bridge::Line& r, Session& session) -> std::string {
         auto screen = ParseScreen(r);
         if (!screen) return "bad next: a control's word is malformed";
         // Without a script there is nothing to play, and "end" is the answer.
         return session.player ? session.player->Answer(*screen) : "end";
     }},
};

}  // namespace

std::string Serve(const std::string& line, Session& session) {
    bridge::ReadRequest request = bridge::ReadRequestLine(line);
    if (!request.verb) return "unknown";
    // A line whose verb is known but whose words are out of shape is never carried out.
    if (auto* why = std::get_if<std::string>(&request.line)) return "bad " + std::string(request.verb->name) + ": " + *why;
    for (const Handler& h : kHandlers)
        if (&h.verb == request.verb) return h.serve(std::get<bridge::Line>(request.line), session);
    return "unknown";
}

}  // namespace terminal::wine
