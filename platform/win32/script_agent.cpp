#include "win32/script_agent.h"

#include <windows.h>

#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bridge/verbs.h"
#include "bridge/wire.h"
#include "win32/terminal_link.h"
#include "wm/script.h"

namespace ce::win32 {

namespace {

namespace verbs = bridge::verbs;

constexpr UINT kStep = WM_APP + 0x3A7;

std::wstring TextOf(HWND h) {
    int n = GetWindowTextLengthW(h);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(h, text.data(), n + 1)));
    return text;
}

std::string TextWord(HWND h) {
    std::wstring text = TextOf(h);
    return bridge::TextWord(std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

// The window the user faces: the enabled, visible top-level window of this thread.
HWND Front() {
    HWND front = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM out) -> BOOL {
            if (IsWindowVisible(h) && IsWindowEnabled(h)) {
                *reinterpret_cast<HWND*>(out) = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&front));
    return front;
}

char KindOf(HWND control) {
    wchar_t name[32] = {};
    GetClassNameW(control, name, 32);
    if (!lstrcmpiW(name, L"Edit")) return 'e';
    if (!lstrcmpiW(name, L"Button")) return 'b';
    if (!lstrcmpiW(name, L"Static")) return 's';
    return 'o';
}

void Post(HWND h, UINT message, WPARAM w, LPARAM l) { PostMessageW(h, message, w, l); }

void TypeUnits(HWND target, const std::u16string& text) {
    for (char16_t u : text) Post(target, WM_CHAR, u, 1);
}

void ShiftDown(bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// The screen as the user sees it now, its rows top down, three bytes (blue,
// green, red) a pixel. The desktop is another process, which paints over
// what a closed window left when it comes to it: so the desktop's colour,
// then this process's windows as the display shows them, painted first, the
// dialog and then the box in front.
std::string Screenshot(HWND front) {
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::string pixels;
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        RECT all = {0, 0, width, height};
        FillRect(memory, &all, GetSysColorBrush(COLOR_DESKTOP));
        std::vector<HWND> windows;  // front first
        for (HWND w = front; w; w = GetWindow(w, GW_OWNER)) windows.push_back(w);
        for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
            RedrawWindow(*w, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            RECT r;
            GetWindowRect(*w, &r);
            BitBlt(memory, r.left, r.top, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
        }
        GdiFlush();
        size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
        for (int y = 0; y < height; ++y)
            pixels.append(static_cast<const char*>(bits) + y * stride, static_cast<size_t>(width) * 3);
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bridge::Request(verbs::Shot, {std::to_string(width), std::to_string(height),
                                         bridge::BytesWord(bitmap && bits ? pixels.data() : nullptr, pixels.size())});
}

// The user's side of the run, one object: between two of the program's
// messages it shows the terminal the screen and does the action it gets back.
class ScriptAgent {
public:
    static ScriptAgent& Get() {
        static ScriptAgent agent;
        return agent;
    }

    void Start() {
        if (phase_ != Phase::Unstarted) return;
        phase_ = Phase::Off;
        char scripted[8] = {};
        if (!GetEnvironmentVariableA("TERMINAL_SIM_WINE_SCRIPTED", scripted, sizeof scripted)) return;
        screenshots_ = GetEnvironmentVariableA("TERMINAL_SIM_WINE_SCREENSHOTS", nullptr, 0) != 0;
        messages_ = SetWindowsHookExW(WH_GETMESSAGE, OnMessage, nullptr, GetCurrentThreadId());
        windows_ = SetWindowsHookExW(WH_CBT, OnWindow, nullptr, GetCurrentThreadId());
        phase_ = Phase::Idle;
    }
    void NoteEvent(const char* event) {
        if (!std::strncmp(event, "messageBox ", 11)) boxExpected_ = true;
    }
    void NoteDialogTemplate(int id) { dialogTemplate_ = id; }

private:
    // Unstarted: nothing seen yet; Off: not a scripted run; Idle: between
    // steps; KeyDown: a key is down, to be let go of in the next step.
    enum class Phase { Unstarted, Off, Idle, KeyDown };

    struct HeldKey {
        HWND target;
        UINT virtualKey;
        bool shift;
    };

    // The next step, after whatever the program has been posted.
    void Queue() {
        if (queued_ || phase_ == Phase::Off || phase_ == Phase::Unstarted) return;
        queued_ = true;
        PostThreadMessageW(GetCurrentThreadId(), kStep, 0, 0);
    }

    void Step() {
        queued_ = false;
        if (phase_ == Phase::KeyDown) {
            // Let go of in the step after the press, as a keyboard does: the
            // character the loop translates the key into (Space, Backspace)
            // comes first, and may move the focus before the key is up.
            Post(held_.target, WM_KEYUP, held_.virtualKey, 0xC0000001);
            phase_ = Phase::Idle;
            Queue();
            return;
        }
        if (held_.shift) ShiftDown(false);
        held_ = {};
        HWND front = Front();
        if (!front) return;
        // A dialog's or a box's layout once, when it first faces the user.
        if (laidOut_.insert(front).second) {
            Ask(Layout(front, boxes_.count(front) != 0));
        }
        if (screenshots_) Ask(Screenshot(front));
        if (Perform(front, Ask(Snapshot(front)))) Queue();
    }

    // The dialog or box in pixels, as Win32 has laid it out.
    std::string Layout(HWND dialog, bool box) const {
        RECT window, client;
        GetWindowRect(dialog, &window);
        GetClientRect(dialog, &client);
        MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
        std::string line = bridge::Request(
            verbs::Layout, {box ? "box" : "dialog", box ? std::string(bridge::kNone) : std::to_string(dialogTemplate_),
                            std::to_string(window.left), std::to_string(window.top), std::to_string(window.right),
                            std::to_string(window.bottom), std::to_string(client.left), std::to_string(client.top),
                            std::to_string(client.right), std::to_string(client.bottom)});
        for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            // A box without an icon keeps an empty icon control, hidden on
            // the terminal: it is no part of what the user sees.
            if (box && (GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && !SendMessageW(c, STM_GETICON, 0, 0))
                continue;
            RECT r;
            GetWindowRect(c, &r);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
            WCHAR name[64] = {};
            int n = GetClassNameW(c, name, 64);
            line += " " + std::to_string(static_cast<short>(GetDlgCtrlID(c))) + ":" +
                    bridge::TextWord(std::u16string(reinterpret_cast<const char16_t*>(name), n > 0 ? n : 0)) + ":" +
                    std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                    std::to_string(r.bottom);
        }
        return line;
    }

    // What the terminal needs to decide the next action and make the checks.
    std::string Snapshot(HWND front) const {
        bool box = boxes_.count(front) != 0;
        // The box's text is its static control's; the dialog is its owner.
        HWND dialog = box ? GetWindow(front, GW_OWNER) : front;
        HWND focus = GetFocus();
        std::string line = bridge::Request(
            verbs::Next,
            {box ? "box" : "dialog", std::to_string(dialogTemplate_), box ? std::string(bridge::kNone) : TextWord(front),
             box ? TextWord(GetDlgItem(front, 0xFFFF)) : std::string(bridge::kNone),
             focus && dialog && GetParent(focus) == dialog ? std::to_string(static_cast<short>(GetDlgCtrlID(focus)))
                                                            : std::string(bridge::kNone)});
        for (HWND c = dialog ? GetWindow(dialog, GW_CHILD) : nullptr; c; c = GetWindow(c, GW_HWNDNEXT)) {
            LONG style = GetWindowLongW(c, GWL_STYLE);
            std::string flags;
            if (style & WS_VISIBLE) flags += 'v';
            if (!(style & WS_DISABLED)) flags += 'e';
            if (style & WS_TABSTOP) flags += 't';
            line += " " + std::to_string(static_cast<short>(GetDlgCtrlID(c))) + ":" + KindOf(c) + ":" +
                    (flags.empty() ? "-" : flags) + ":" + TextWord(c);
        }
        return line;
    }

    // A named key, as the keyboard sends it to the focused control; the
    // dialog manager takes it from the program's loop.
    void PressKey(HWND front, const UserAction& a) {
        HWND target = GetFocus() ? GetFocus() : front;
        const KeySpec* key = KeySpecOf(a.key);
        if (!key) {
            TypeUnits(target, a.text);
            return;
        }
        if (key->shift) ShiftDown(true);
        Post(target, WM_KEYDOWN, key->virtualKey, 1);
        held_ = {target, key->virtualKey, key->shift};
        phase_ = Phase::KeyDown;
    }

    // Does what the terminal answered: an action as a script's line says it,
    // "close" for the window in front, or "end". Everything is posted, so
    // the next step comes after it is taken. False when nothing more comes.
    bool Perform(HWND front, const std::string& reply) {
        bool box = boxes_.count(front) != 0;
        if (reply == "end") return false;
        if (reply == "close") {
            Post(front, WM_COMMAND, MAKEWPARAM(box ? IDOK : IDCANCEL, BN_CLICKED), 0);
            return true;
        }
        auto parsed = ParseScriptLine(reply, 0);
        auto* read = std::get_if<std::optional<UserAction>>(&parsed);
        if (!read || !*read) return false;
        const UserAction& a = **read;
        using K = UserAction::Kind;
        HWND control = GetDlgItem(front, a.id);
        switch (a.kind) {
            case K::Click: Post(control, BM_CLICK, 0, 0); break;
            case K::SetText:
                // As a user would: the whole text selected, then typed over.
                SetFocus(control);
                SendMessageW(control, EM_SETSEL, 0, -1);
                Post(control, WM_CHAR, 8, 1);  // what is selected goes, even when nothing is typed
                TypeUnits(control, a.text);
                break;
            case K::Focus: SendMessageW(front, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE); break;
            case K::Key: PressKey(front, a); break;
            case K::Type: TypeUnits(GetFocus() ? GetFocus() : front, a.text); break;
            case K::Ok:
            case K::Dismiss: Post(front, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); break;
            case K::Cancel: Post(front, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); break;
            default: break;
        }
        return true;
    }

    static LRESULT CALLBACK OnMessage(int code, WPARAM removed, LPARAM lParam) {
        ScriptAgent& agent = Get();
        auto* msg = reinterpret_cast<MSG*>(lParam);
        if (code == HC_ACTION && removed == PM_REMOVE) {
            if (msg->message == kStep && !msg->hwnd) {
                msg->message = WM_NULL;
                agent.Step();
            } else {
                agent.Queue();
            }
        }
        return CallNextHookEx(agent.messages_, code, removed, lParam);
    }

    // The first top-level window after the framework announced a box is that box.
    static LRESULT CALLBACK OnWindow(int code, WPARAM wParam, LPARAM lParam) {
        ScriptAgent& agent = Get();
        if (code == HCBT_CREATEWND && agent.boxExpected_) {
            auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
            if (!(create->lpcs->style & WS_CHILD)) {
                agent.boxes_.insert(reinterpret_cast<HWND>(wParam));
                agent.boxExpected_ = false;
            }
        } else if (code == HCBT_DESTROYWND) {
            agent.boxes_.erase(reinterpret_cast<HWND>(wParam));
            agent.laidOut_.erase(reinterpret_cast<HWND>(wParam));
        }
        return CallNextHookEx(agent.windows_, code, wParam, lParam);
    }

    Phase phase_ = Phase::Unstarted;
    bool queued_ = false;  // a step is posted
    HeldKey held_{};       // the last key pressed; with Shift, held until the step after its release
    bool screenshots_ = false;  // the terminal keeps a picture of each step
    bool boxExpected_ = false;
    int dialogTemplate_ = 0;
    std::set<HWND> laidOut_;  // the windows whose layout the terminal has
    std::set<HWND> boxes_;
    HHOOK messages_ = nullptr;
    HHOOK windows_ = nullptr;
};

}  // namespace

void StartAgent() { ScriptAgent::Get().Start(); }

void NoteEvent(const char* event) { ScriptAgent::Get().NoteEvent(event); }

void NoteDialogTemplate(int id) { ScriptAgent::Get().NoteDialogTemplate(id); }

}  // namespace ce::win32
