// The interactive front end's keys and clicks, on Velkin's dialog, with a
// display that plays back input: each key or click becomes the user action
// a person means, and input during a wait is dropped.
#include <deque>

#include "VelkinDlg.h"
#include "console/console_front_end.h"
#include "support/dialog_fixture.h"

namespace test {
namespace {

using namespace ce::console;

class FakeDisplay : public Display {
public:
    Input Read(int timeoutMs) override {
        if (inputs.empty()) {
            Input none;
            none.kind = timeoutMs < 0 ? Input::Kind::End : Input::Kind::Timeout;
            return none;
        }
        Input in = inputs.front();
        inputs.pop_front();
        return in;
    }
    int Drain() override {
        int n = static_cast<int>(inputs.size());
        inputs.clear();
        return n;
    }
    std::pair<int, int> Size() const override { return {kMinimumColumns, kMinimumRows}; }
    void Show(const Canvas& canvas, std::optional<std::pair<int, int>>) override { shown.push_back(canvas); }

    std::deque<Input> inputs;
    std::vector<Canvas> shown;
};

Input K(int key) {
    Input in;
    in.kind = Input::Kind::Key;
    in.key = key;
    return in;
}
Input T(std::u32string text) {
    Input in;
    in.kind = Input::Kind::Text;
    in.text = std::move(text);
    return in;
}
// A click on a cell of the whole picture; the screen starts at (2, 1).
Input C(int x, int y) {
    Input in;
    in.kind = Input::Kind::Click;
    in.x = x;
    in.y = y;
    return in;
}

Expect User(const std::u16string& action) { return Expect(ev::user).Text("action", action); }
Expect Key(const std::u16string& name) { return User(u"key").Text("key", name); }
Expect Focus(int id) { return Expect(ev::focus).Num("id", id); }
Expect Shows(const std::u16string& text) { return Expect(ev::setText).Num("id", 1000).Text("text", text); }
Expect Ends(int result) { return Expect(ev::endDialog).Num("result", result); }
Expect Box() { return Expect(ev::messageBox); }

struct InputCase {
    std::string name;
    Driver driver;
    std::vector<Input> inputs;
    // What the user did and what came of it, after the dialog opened with
    // the ID selected in the focused edit box.
    std::vector<Expect> events;
};
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class ConsoleInputTest : public DialogFixture, public ::testing::WithParamInterface<InputCase> {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        UseResources(VELKIN_RES);
    }
};

TEST_P(ConsoleInputTest, BecomesTheseActions) {
    const InputCase& c = GetParam();
    PlugIdentity(c.driver, Bytes64("SIM00001"));
    FakeDisplay display;
    display.inputs.assign(c.inputs.begin(), c.inputs.end());
    ConsoleFrontEnd screen(display, nullptr);
    ce::Process::Get().AttachFrontEnd(&screen);
    CVelkinDlg dlg;
    dlg.DoModal();
    // A refusing driver gives no ID: Velkin shows "00".
    std::vector<Expect> expected = {Shows(c.driver == Driver::Refusing ? u"00" : u"SIM00001"), Focus(1000)};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    EXPECT_TRUE(MatchesSequence(
        Only(recorder->events, {ev::user, ev::focus, ev::setText, ev::messageBox, ev::dismiss, ev::endDialog}), expected));
    EXPECT_TRUE(Only(recorder->events, {ev::leftOpen, ev::scriptError}).empty()) << "every input was taken";
}

// Velkin's cells: the edit box from (15, 6), the button from (15, 10), the
// caption's [OK] at (29, 1) and [x] at (33, 1); the failure box's OK at (19, 14).
// Pressing 确定 with the accepting driver writes the ID and shows no box.
INSTANTIATE_TEST_SUITE_P(
    KeysAndClicks, ConsoleInputTest,
    ::testing::Values(
        InputCase{"TabAndShiftTabMoveTheFocus", Driver::Accepting, {K(kKeyTab), K(kKeyBackTab), K(kKeyEscape)},
                  {Key(u"Tab"), Focus(1001), Key(u"Shift-Tab"), Focus(1000), Key(u"Esc"), Ends(IDCANCEL)}},
        InputCase{"EnterInTheEditBoxIsOk", Driver::Accepting, {K(kKeyEnter)}, {Key(u"Enter"), Ends(IDOK)}},
        InputCase{"SpaceOnTheFocusedButtonPressesIt", Driver::Refusing, {K(kKeyTab), K(kKeySpace), K(kKeyEnter), K(kKeyEscape)},
                  {Key(u"Tab"), Focus(1001), Key(u"Space"), Box(), Key(u"Enter"), Expect(ev::dismiss), Key(u"Esc"),
                   Ends(IDCANCEL)}},
        InputCase{"EnterOnTheFocusedButtonPressesIt", Driver::Refusing, {K(kKeyTab), K(kKeyEnter), K(kKeyEscape), K(kKeyEscape)},
                  {Key(u"Tab"), Focus(1001), Key(u"Enter"), Box(), Key(u"Esc"), Expect(ev::dismiss), Key(u"Esc"),
                   Ends(IDCANCEL)}},
        // The ID starts selected: typing replaces it.
        InputCase{"TypingReplacesTheSelectedText", Driver::Accepting, {T(U"新ID"), K(kKeyEscape)},
                  {User(u"type").Text("text", u"新ID"), Shows(u"新ID"), Key(u"Esc"), Ends(IDCANCEL)}},
        InputCase{"BackspaceAndDeleteEdit", Driver::Accepting,
                  {K(kKeyEnd), K(kKeyBackspace), K(kKeyHome), K(kKeyDelete), K(kKeyEscape)},
                  {Key(u"End"), Key(u"Backspace"), Shows(u"SIM0000"), Key(u"Home"), Key(u"Delete"), Shows(u"IM0000"),
                   Key(u"Esc"), Ends(IDCANCEL)}},
        InputCase{"AClickPressesTheButton", Driver::Accepting, {C(15, 10), K(kKeyEscape)},
                  {User(u"click").Num("id", 1001), Focus(1001), Key(u"Esc"), Ends(IDCANCEL)}},
        InputCase{"TheCaptionsOkButton", Driver::Accepting, {C(29, 1)}, {User(u"ok"), Ends(IDOK)}},
        InputCase{"TheCaptionsCloseButton", Driver::Accepting, {C(33, 1)}, {User(u"cancel"), Ends(IDCANCEL)}},
        InputCase{"AClickInTheEditBoxFocusesItAndPlacesTheCaret", Driver::Accepting,
                  {K(kKeyTab), C(15 + 3, 6), T(U"X"), K(kKeyEscape)},
                  {Key(u"Tab"), Focus(1001), User(u"focus").Num("id", 1000), Focus(1000), User(u"type"),
                   Shows(u"SIMX00001"), Key(u"Esc"), Ends(IDCANCEL)}},
        InputCase{"AClickOnNothingDoesNothing", Driver::Accepting, {C(5, 20), C(3, 3), K(kKeyEscape)},
                  {Key(u"Esc"), Ends(IDCANCEL)}},
        // The box takes the keyboard and the mouse; only its OK button takes a click.
        InputCase{"TheBoxIsDismissedByItsOkButton", Driver::Refusing,
                  {C(15, 10), C(15, 10), C(19, 14), K(kKeyEscape)},
                  {User(u"click").Num("id", 1001), Focus(1001), Box(), User(u"dismiss"), Expect(ev::dismiss), Key(u"Esc"),
                   Ends(IDCANCEL)}},
        // F1 and '?' open the help box, which the next input closes: neither reaches the dialog.
        InputCase{"HelpKeysReachNoWindow", Driver::Accepting, {K(kKeyTab), K(kKeyF1), K(kKeyEnter), T(U"?"), T(U"x"), K(kKeyEscape)},
                  {Key(u"Tab"), Focus(1001), Key(u"Esc"), Ends(IDCANCEL)}},
        // F2, the recording's check key, reaches no window either, recording or not.
        InputCase{"CheckKeyReachesNoWindow", Driver::Accepting, {K(kKeyTab), K(kKeyF2), K(kKeyEscape)},
                  {Key(u"Tab"), Focus(1001), Key(u"Esc"), Ends(IDCANCEL)}}),
    [](const auto& info) { return info.param.name; });

// The help box: over the dialog, with the keys of the screen in front, and
// the line under the panel matching that screen.
TEST(ConsoleHelp, TheHelpBoxAndTheKeysLineFollowTheScreenInFront) {
    ce::Process::Reset(ce::Clock::Mode::Real);
    FakeDisplay display;
    display.inputs = {K(kKeyF1), K(kKeyEnter)};
    ConsoleFrontEnd screen(display, nullptr);
    screen.Wait(50);
    bool helpShown = false, busyLine = false;
    for (const Canvas& c : display.shown)
        for (int y = 0; y < c.height(); ++y) {
            helpShown |= c.RowText(y).find("The program is busy") != std::string::npos &&
                         c.RowText(y).find("┌") != std::string::npos;
            busyLine |= c.RowText(y).find("Busy: input dropped.") != std::string::npos;
        }
    EXPECT_TRUE(helpShown) << "F1 during a wait shows the busy screen's help";
    EXPECT_TRUE(busyLine);
    const Canvas& last = display.shown.back();
    EXPECT_EQ(last.RowText(kCaseHeight).find("dropped"), std::string::npos) << "the help keys drop nothing";
    ce::Process::Reset();
}

TEST(ConsoleWait, InputDuringAWaitIsDroppedAndCounted) {
    ce::Process::Reset(ce::Clock::Mode::Real);
    FakeDisplay display;
    display.inputs = {K(kKeyEnter), T(U"abc"), C(15, 10)};
    ConsoleFrontEnd screen(display, nullptr);
    screen.Wait(200);
    EXPECT_TRUE(display.inputs.empty());
    ASSERT_FALSE(display.shown.empty());
    const Canvas& last = display.shown.back();
    EXPECT_NE(last.RowText(kCaseHeight - 1).find("of 0.2 s ["), std::string::npos) << last.RowText(kCaseHeight - 1);
    EXPECT_NE(last.RowText(kCaseHeight).find("3 inputs dropped"), std::string::npos) << last.RowText(kCaseHeight);
    display.inputs = {};
    screen.Wait(1);
    EXPECT_EQ(display.shown.back().RowText(kCaseHeight).find("dropped"), std::string::npos) << "the note goes with the wait";
    ce::Process::Reset();
}

TEST(ConsoleSuspend, TheScreenStaysDarkUntilAKey) {
    ce::Process::Reset();
    FakeDisplay display;
    Input resize;
    resize.kind = Input::Kind::Resize;
    display.inputs = {resize, K(kKeyOther), K(kKeyEnter)};
    ConsoleFrontEnd screen(display, nullptr);
    screen.Suspend();
    EXPECT_EQ(display.inputs.size(), 1u) << "the first key wakes it";
    ASSERT_EQ(display.shown.size(), 2u) << "painted again after the resize";
    EXPECT_NE(display.shown[1].RowText(11).find("The terminal is suspended."), std::string::npos);
}

// A line the terminal has for the user goes to the status line, not over the
// screen: recorded, and still in view while the terminal is suspended.
TEST(ConsoleDiagnostic, ShowsOnTheStatusLineAndNotOnStandardError) {
    ce::Process& process = ce::Process::Reset();
    auto recorder = std::make_shared<Recorder>();
    process.kernel.transcript.Attach(recorder);
    FakeDisplay display;
    display.inputs = {K(kKeyEnter)};
    ConsoleFrontEnd screen(display, nullptr);
    process.AttachFrontEnd(&screen);
    ::testing::internal::CaptureStderr();
    process.kernel.Diagnostic("HAL: could not count the suspend: disk full");
    EXPECT_TRUE(process.kernel.Suspend());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_FALSE(display.shown.empty());
    std::string status = display.shown.back().RowText(kCaseHeight);
    EXPECT_NE(status.find("HAL: could not count the suspend: disk full The terminal is suspended"), std::string::npos)
        << status;
    EXPECT_TRUE(MatchesSequence(recorder->events,
                                {Expect(ev::diagnostic).Text("text", u"HAL: could not count the suspend: disk full")}));
    process.AttachFrontEnd(nullptr);
}

}  // namespace
}  // namespace test
