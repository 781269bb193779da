// The interactive front end: the program's windows on the user's text
// terminal, inside a drawing of the handheld, with the simulated hardware
// beside it. Keys and clicks become the user's actions; while the program
// waits, the case shows a busy bar and input is dropped.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "console/canvas.h"
#include "console/display.h"
#include "console/edit_field.h"
#include "console/screen_help.h"
#include "console/terminal_view.h"
#include "wm/front_end.h"
#include "wm/screen_view.h"

namespace ce::console {

class ConsoleFrontEnd : public FrontEnd {
public:
    using HardwareSource = std::function<std::vector<PanelRow>()>;
    // `onEnd` gives the terminal back when the program has ended.
    ConsoleFrontEnd(Display& display, HardwareSource hardware, std::function<void()> onEnd = {});

    UserAction NextAction(const ScreenView& screen) override;
    void Rejected(const UserAction& action, const std::string& why) override;
    void LeftOpen(const std::string& what) override {}
    void ProgramEnded() override;
    bool Failed() const override { return false; }

    // Lets ms of real time pass while the program waits, showing how far.
    void Wait(uint32_t ms) override;
    // The terminal is suspended: a dark screen until a key wakes it.
    bool Suspend() override;
    // The line shows on the status line, under the case.
    void Diagnostic(const std::string& line) override;
    // Called with the screen each time it is drawn (for pictures of it).
    void WatchScreen(std::function<void(const ScreenView&)> watcher) { watcher_ = std::move(watcher); }
    // F2 makes a check of the screen in front for a recording: `check` adds
    // it and says what it added, for the status line. Without one, F2 says
    // how to record.
    void TakeChecks(std::function<std::string(const ScreenView&)> check) { check_ = std::move(check); }

private:
    // Keeps an edit field for each edit box of the dialog in front, following
    // text the program sets.
    void SyncEdits(const ScreenView& screen);
    FrameState Frame(Screen screen) const;
    // Shows the canvas, with the help box over it while the help is open.
    void Show(Canvas& canvas, Screen screen, std::optional<std::pair<int, int>> caret);
    void Paint(const ScreenView& screen);
    void ShowBusy(int64_t elapsedMs, int64_t totalMs);

    std::optional<UserAction> OnDialogInput(const Window& dialog, const Input& in);
    std::optional<UserAction> OnDialogClick(const Window& dialog, const Input& in);
    std::optional<UserAction> OnBoxInput(const MessageBoxState& box, const Input& in);

    Display& display_;
    std::function<void(const ScreenView&)> watcher_;
    std::function<std::string(const ScreenView&)> check_;
    HardwareSource hardware_;
    std::function<void()> onEnd_;
    std::map<HWND, EditField> edits_;
    std::u16string status_;
    ScreenKeys keys_;
    Canvas last_{kMinimumColumns, kMinimumRows};
    std::optional<std::pair<int, int>> lastCaret_;
};

}  // namespace ce::console
