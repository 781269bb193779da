// A program's dialog on a test terminal, built from the program's compiled
// resources and driven by a script of user actions, as InitInstance runs it.
#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "afxwin.h"
#include "resources/module.h"
#include "support/run.h"
#include "support/terminal_fixture.h"
#include "wm/scripted_front_end.h"

namespace test {

// Runs a program's dialog modally on the test terminal, either driven by a ScriptedFrontEnd
// (RunDialog) or by MessageSender (RequestsFor). Each run first installs its front end on
// ce::Process and makes the dialog app's main window.
class DialogFixture : public TerminalFixture {
protected:
    // A front end whose NextAction sends every message in order to the topmost dialog and records
    // the driver requests each one made. It then answers Cancel, and each further call replays all
    // the messages.
    class MessageSender : public ce::FrontEnd {
    public:
        MessageSender(DialogFixture& fixture, std::vector<std::pair<UINT, WPARAM>> messages)
            : fixture_(fixture), messages_(std::move(messages)) {}
        ce::UserAction NextAction(const ce::ScreenView& screen) override {
            // Layers() must not be empty here, since back() on an empty vector is undefined.
            HWND dialog = screen.Layers().back().dialog;
            for (const auto& [message, wParam] : messages_) {
                // SendMessageW returns only after the handler has run, so the events appended
                // since this index are exactly this message's.
                size_t before = fixture_.recorder->events.size();
                SendMessageW(dialog, message, wParam, 0);
                std::string made;
                for (size_t i = before; i < fixture_.recorder->events.size(); ++i) {
                    const Event& e = fixture_.recorder->events[i];
                    if (e.kind != &ev::DeviceIoControl) continue;
                    char code[16];
                    // The control code is written as eight uppercase hex digits, e.g. 255 gives
                    // "0x000000FF".
                    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(e.Find("code")->number));
                    const Value* device = e.Find("device");
                    made += (made.empty() ? "" : "; ") +
                            (device->kind == Value::Kind::Text ? std::string(device->text.begin(), device->text.end())
                                                               : std::string("(none)")) +
                            " " + code;
                }
                // Exactly one entry per message, "" when it made no request, so entry i belongs to
                // messages[i].
                requests.push_back(made);
            }
            ce::UserAction cancel;
            cancel.kind = ce::UserAction::Kind::Cancel;
            return cancel;
        }
        void Rejected(const ce::UserAction&, const std::string&) override {}
        void LeftOpen(const std::string&) override {}
        bool Failed() const override { return false; }
        std::vector<std::string> requests;

    private:
        DialogFixture& fixture_;
        std::vector<std::pair<UINT, WPARAM>> messages_;
    };

    class TestApp : public CWinApp {};

    // The .res the program links; its message boxes are captioned with the
    // test executable's name.
    void UseResources(const char* resFile) {
        std::string image = ReadFile(resFile);
        auto module = ce::res::Module::FromImage(std::vector<uint8_t>(image.begin(), image.end()));
        // A fatal assertion in a void helper returns only from the helper; the caller's test goes
        // on unless it checks HasFatalFailure.
        ASSERT_TRUE(module->valid()) << resFile;
        ce::Process::Get().UseModule(std::move(module));
        app.SetCurrentHandles();
    }

    template <class Dialog>
    INT_PTR RunDialog(const std::string& script) {
        // Kept in a member so the script's front end outlives DoModal and stays attached to
        // ce::Process after the run.
        frontEnd = std::make_unique<ce::ScriptedFrontEnd>(script, nullptr, "");
        ce::Process::Get().AttachFrontEnd(frontEnd.get());
        Dialog dlg;
        app.m_pMainWnd = &dlg;
        INT_PTR result = dlg.DoModal();
        // Read after DoModal returns, so a test can see what the dialog left as main window; dlg
        // is destroyed on return, so use this pointer for comparison only.
        mainWndAfter = app.m_pMainWnd;
        return result;
    }

    // Sends each message to the running dialog, then closes it: the driver
    // requests each one made, as "DEVICE 0xCODE" lines joined by "; ".
    template <class Dialog>
    std::vector<std::string> RequestsFor(const std::vector<std::pair<UINT, WPARAM>>& messages) {
        MessageSender sender(*this, messages);
        ce::Process::Get().AttachFrontEnd(&sender);
        Dialog dlg;
        app.m_pMainWnd = &dlg;
        dlg.DoModal();
        // Detached before returning, since sender is a local and ce::Process would otherwise keep
        // a pointer to it.
        ce::Process::Get().AttachFrontEnd(nullptr);
        return sender.requests;
    }

    TestApp app;
    std::unique_ptr<ce::ScriptedFrontEnd> frontEnd;
    CWnd* mainWndAfter = reinterpret_cast<CWnd*>(1);
};

}  // namespace test
