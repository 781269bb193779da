#include "win32/script_agent.h"

#include <windows.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "bridge/wire.h"
#include "win32/terminal_link.h"

namespace ce::win32 {

namespace {

constexpr UINT kStep = WM_APP + 0x3A7;

bool g_started = false;
bool g_screenshots = false;  // the terminal keeps a picture of each step
bool g_pending = false;    // a step is queued
bool g_shiftHeld = false;  // the last key was Shift-Tab
HWND g_keyUpTarget = nullptr;  // a key is down: let go of it next
UINT g_keyUp = 0;
bool g_boxExpected = false;
int g_dialogTemplate = 0;
std::set<HWND> g_boxes;
HHOOK g_messages = nullptr;
HHOOK g_windows = nullptr;

std::string Units(const std::wstring& text) {
    return bridge::HexUnits(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

std::wstring TextOf(HWND h) {
    int n = GetWindowTextLengthW(h);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(h, text.data(), n + 1)));
    return text;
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

// What the terminal needs to decide the next action and make the checks:
// "next dialog|box ID CAPTION BOXTEXT FOCUS control..." where each control is
// ID:KIND:FLAGS:TEXT.
std::string Snapshot(HWND front) {
    bool box = g_boxes.count(front) != 0;
    std::string line = box ? "next box " : "next dialog ";
    line += std::to_string(g_dialogTemplate) + " ";
    HWND dialog = front;
    if (box) {
        // The box's text is its static control's; the dialog is its owner.
        line += "- " + Units(TextOf(GetDlgItem(front, 0xFFFF))) + " ";
        dialog = GetWindow(front, GW_OWNER);
    } else {
        line += Units(TextOf(front)) + " - ";
    }
    HWND focus = GetFocus();
    line += focus && dialog && GetParent(focus) == dialog ? std::to_string(static_cast<short>(GetDlgCtrlID(focus))) : "-";
    for (HWND c = dialog ? GetWindow(dialog, GW_CHILD) : nullptr; c; c = GetWindow(c, GW_HWNDNEXT)) {
        LONG style = GetWindowLongW(c, GWL_STYLE);
        std::string flags;
        if (style & WS_VISIBLE) flags += 'v';
        if (!(style & WS_DISABLED)) flags += 'e';
        if (style & WS_TABSTOP) flags += 't';
        line += " " + std::to_string(static_cast<short>(GetDlgCtrlID(c))) + ":" + KindOf(c) + ":" +
                (flags.empty() ? "-" : flags) + ":" + Units(TextOf(c));
    }
    return line;
}

void Post(HWND h, UINT message, WPARAM w, LPARAM l) { PostMessageW(h, message, w, l); }

void ShiftDown(bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
    g_shiftHeld = down;
}

void TypeUnits(HWND target, const std::u16string& text) {
    for (char16_t u : text) Post(target, WM_CHAR, u, 1);
}

// A named key, as the keyboard sends it to the focused control; the dialog
// manager takes it from the program's loop.
void PressKey(HWND front, std::string_view name, const std::u16string& text) {
    HWND target = GetFocus() ? GetFocus() : front;
    struct Named { const char* name; UINT vk; };
    static const Named kKeys[] = {
        {"Tab", VK_TAB},     {"Shift-Tab", VK_TAB}, {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE},
        {"Space", VK_SPACE}, {"Up", VK_UP},         {"Down", VK_DOWN},    {"Left", VK_LEFT},
        {"Right", VK_RIGHT}, {"Home", VK_HOME},     {"End", VK_END},      {"Backspace", VK_BACK},
        {"Delete", VK_DELETE},
    };
    if (name == "Char") {
        TypeUnits(target, text);
        return;
    }
    for (const Named& key : kKeys)
        if (name == key.name) {
            if (name == "Shift-Tab") ShiftDown(true);
            // Let go of in the next step, as a keyboard does: the character
            // the loop translates the key into (Space, Backspace) comes
            // first, and may move the focus before the key is up.
            Post(target, WM_KEYDOWN, key.vk, 1);
            g_keyUpTarget = target;
            g_keyUp = key.vk;
            return;
        }
}

// Does what the terminal answered: "click ID", "set-text ID TEXT", "focus ID
// CARET", "key NAME TEXT", "type TEXT", "ok", "cancel", "dismiss", "close",
// "end". Everything is posted, so the next step comes after it is taken.
bool Perform(HWND front, const std::string& reply) {
    auto words = bridge::Words(reply);
    std::string_view verb = words[0];
    auto control = [&] { return GetDlgItem(front, static_cast<int>(bridge::Number(words[1]).value_or(0))); };
    auto text = [&](size_t i) { return words.size() > i ? bridge::UnhexUnits(words[i]).value_or(u"") : u""; };
    bool box = g_boxes.count(front) != 0;
    if (verb == "end") return false;
    if (verb == "click") {
        Post(control(), BM_CLICK, 0, 0);
    } else if (verb == "set-text") {
        // As a user would: the whole text selected, then typed over.
        HWND edit = control();
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        Post(edit, WM_CHAR, 8, 1);  // what is selected goes, even when nothing is typed
        TypeUnits(edit, text(2));
    } else if (verb == "focus") {
        HWND c = control();
        int caret = static_cast<int>(bridge::Number(words[2]).value_or(-1));
        if (caret < 0) {
            SendMessageW(front, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(c), TRUE);
        } else {
            SetFocus(c);
            SendMessageW(c, EM_SETSEL, caret, caret);
        }
    } else if (verb == "key") {
        PressKey(front, words[1], text(2));
    } else if (verb == "type") {
        TypeUnits(GetFocus() ? GetFocus() : front, text(1));
    } else if (verb == "ok" || verb == "dismiss" || (verb == "close" && box)) {
        Post(front, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    } else if (verb == "cancel" || verb == "close") {
        Post(front, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    return true;
}

// The whole screen as the user sees it now, its rows top down, three bytes
// (blue, green, red) a pixel: "shot WIDTH HEIGHT HEX". The desktop is
// another process, which paints over what a closed window left when it
// comes to it: so the desktop's colour, then this process's windows as the
// display shows them, painted first, the dialog and then the box in front.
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
    std::string line = "shot " + std::to_string(width) + " " + std::to_string(height) + " ";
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
        std::string pixels;
        for (int y = 0; y < height; ++y)
            pixels.append(static_cast<const char*>(bits) + y * stride, static_cast<size_t>(width) * 3);
        line += bridge::Hex(pixels.data(), pixels.size());
        SelectObject(memory, old);
        DeleteObject(bitmap);
    } else {
        line += "-";
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return line;
}

void QueueStep() {
    if (g_pending) return;
    g_pending = true;
    PostThreadMessageW(GetCurrentThreadId(), kStep, 0, 0);
}

void Step() {
    g_pending = false;
    if (g_keyUp) {
        Post(g_keyUpTarget, WM_KEYUP, g_keyUp, 0xC0000001);
        g_keyUp = 0;
        QueueStep();
        return;
    }
    if (g_shiftHeld) ShiftDown(false);
    HWND front = Front();
    if (!front) return;
    if (g_screenshots) Ask(Screenshot(front));
    if (Perform(front, Ask(Snapshot(front)))) QueueStep();
}

LRESULT CALLBACK OnMessage(int code, WPARAM removed, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && removed == PM_REMOVE) {
        if (msg->message == kStep && !msg->hwnd) {
            msg->message = WM_NULL;
            Step();
        } else {
            QueueStep();
        }
    }
    return CallNextHookEx(g_messages, code, removed, lParam);
}

// The first top-level window after the framework announced a box is that box.
LRESULT CALLBACK OnWindow(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && g_boxExpected) {
        auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
        if (!(create->lpcs->style & WS_CHILD)) {
            g_boxes.insert(reinterpret_cast<HWND>(wParam));
            g_boxExpected = false;
        }
    } else if (code == HCBT_DESTROYWND) {
        g_boxes.erase(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(g_windows, code, wParam, lParam);
}

}  // namespace

void StartAgent() {
    if (g_started) return;
    g_started = true;
    char scripted[8] = {};
    if (!GetEnvironmentVariableA("TERMINAL_SIM_WINE_SCRIPTED", scripted, sizeof scripted)) return;
    g_screenshots = GetEnvironmentVariableA("TERMINAL_SIM_WINE_SCREENSHOTS", nullptr, 0) != 0;
    g_messages = SetWindowsHookExW(WH_GETMESSAGE, OnMessage, nullptr, GetCurrentThreadId());
    g_windows = SetWindowsHookExW(WH_CBT, OnWindow, nullptr, GetCurrentThreadId());
}

void NoteEvent(const char* event) {
    if (!std::strncmp(event, "messageBox ", 11)) g_boxExpected = true;
}

void NoteDialogTemplate(int id) { g_dialogTemplate = id; }

}  // namespace ce::win32
