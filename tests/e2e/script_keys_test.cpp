// Scripts that press keys and check what they see: each key goes through
// the dialog manager as on the terminal (Tab order, the default button, the
// edit box's selection and caret, the arrows among a group of buttons), and
// each check holds or stops the run with status 1.
#include <algorithm>

#include "e2e/e2e_fixture.h"
#include "wm/script.h"

namespace test {
namespace {

constexpr int IDOK = 1, IDCANCEL = 2;  // the dialog results
const char kRefuseWrite[] = "--refuse=FIO1:0xF0072124";  // Velkin's write fails: the failure box shows a press

Expect Focus(int id) { return Expect(ev::focus).Num("id", id); }
Expect Shows(const std::u16string& text) { return Expect(ev::setText).Num("id", 1000).Text("text", text); }
Expect Ends(int result) { return Expect(ev::endDialog).Num("result", result); }
Expect Box() { return Expect(ev::messageBox).Text("text", u"设置设备ID失败！"); }

// What happens after the dialog opened with the focus on its first control.
std::vector<Event> AfterOpening(const std::vector<Event>& events) {
    auto shown = Only(events, {ev::focus, ev::setText, ev::messageBox, ev::dismiss, ev::endDialog});
    auto first = std::find_if(shown.begin(), shown.end(), [](const Event& e) { return e.name() == "focus"; });
    return first == shown.end() ? shown : std::vector<Event>(first + 1, shown.end());
}

struct KeyCase {
    std::string name;
    std::string program;
    std::string script;
    std::vector<Expect> events;  // after the dialog opened
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ScriptKeys : public SimTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScriptKeys, GoThroughTheDialogManager) {
    const KeyCase& c = GetParam();
    SimRun run = Sim({kRefuseWrite}, c.script, c.program);
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_TRUE(MatchesSequence(AfterOpening(run.events), c.events));
}

// Velkin opens with "SIM00001" selected in the edit box (1000); 确定 is 1001.
// Tarnell opens with the focus on 1000; its buttons run 1000 to 1005 after a static.
INSTANTIATE_TEST_SUITE_P(
    Keys, ScriptKeys,
    ::testing::Values(
        KeyCase{"TypingReplacesTheSelectedId", "Velkin", "key A\nkey B\nok\n", {Shows(u"A"), Shows(u"AB"), Ends(IDOK)}},
        KeyCase{"EnterInTheEditBoxIsOk", "Velkin", "key Enter\n", {Ends(IDOK)}},
        KeyCase{"EscIsCancel", "Velkin", "key Esc\n", {Ends(IDCANCEL)}},
        KeyCase{"TabToTheButtonAndEnterPressesIt", "Velkin", "key Tab\nkey Enter\nkey Enter\nkey Esc\n",
                {Focus(1001), Box(), Expect(ev::dismiss), Ends(IDCANCEL)}},
        KeyCase{"SpaceOnTheButtonPressesItAndEscClosesTheBox", "Velkin", "key Tab\nkey Space\nkey Esc\nkey Esc\n",
                {Focus(1001), Box(), Expect(ev::dismiss), Ends(IDCANCEL)}},
        KeyCase{"TabWrapsToTheEditBoxAndSelectsItAgain", "Velkin", "key Tab\nkey Tab\nkey Z\nkey Esc\n",
                {Focus(1001), Focus(1000), Shows(u"Z"), Ends(IDCANCEL)}},
        KeyCase{"ShiftTabWrapsBackwards", "Velkin", "key Shift-Tab\nkey Shift-Tab\nkey Esc\n",
                {Focus(1001), Focus(1000), Ends(IDCANCEL)}},
        KeyCase{"EditingKeys", "Velkin", "key End\nkey Backspace\nkey Home\nkey Delete\nkey Right\nkey x\nkey Esc\n",
                {Shows(u"SIM0000"), Shows(u"IM0000"), Shows(u"IxM0000"), Ends(IDCANCEL)}},
        // The caret moves on from its own end of the selection, dropping it.
        KeyCase{"LeftFromTheSelectionStepsBackFromTheCaret", "Velkin", "key Left\nkey x\nkey Esc\n",
                {Shows(u"SIM0000x1"), Ends(IDCANCEL)}},
        KeyCase{"ACharacterInQuotes", "Velkin", "key \"#\"\nkey 中\nkey Esc\n", {Shows(u"#"), Shows(u"#中"), Ends(IDCANCEL)}},
        KeyCase{"TarnellsTabRunsThroughItsButtonsAndWraps", "Tarnell",
                "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Esc\n",
                {Focus(1001), Focus(1002), Focus(1003), Focus(1004), Focus(1005), Focus(1000), Ends(IDCANCEL)}},
        KeyCase{"ArrowsMoveAmongTheGroupsButtonsPastTheStatic", "Tarnell",
                "key Down\nkey Right\nkey Up\nkey Left\nkey Up\nkey Esc\n",
                {Focus(1001), Focus(1002), Focus(1001), Focus(1000), Focus(1005), Ends(IDCANCEL)}},
        KeyCase{"CharactersAndEditingKeysReachNoButton", "Tarnell", "key x\nkey Backspace\nkey Home\nkey Esc\n",
                {Ends(IDCANCEL)}},
        // "GPRS & BackLight On/Off" marks the space as the label's mnemonic: the
        // space a Space key types hands the focus to the control after the
        // label before the key is up, so the focused button is not pressed.
        KeyCase{"SpaceIsTheMnemonicOfTarnellsLabel", "Tarnell", "key Tab\nkey Space\nkey Space\nkey Esc\n",
                {Focus(1001), Focus(1000), Ends(IDCANCEL)}}),
    [](const auto& info) { return info.param.name; });

struct CheckCase {
    std::string name;
    std::string program;
    std::vector<std::string> options;
    std::string script;  // its last check is the one that matters
    bool holds;
    std::string found;  // what a failing check reports it found
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class ScriptChecks : public SimTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ScriptChecks, HoldOrStopTheRunWithStatusOne) {
    const CheckCase& c = GetParam();
    SimRun run = Sim(c.options, c.script, c.program);
    auto checks = Only(run.events, {ev::expect});
    ASSERT_FALSE(checks.empty()) << run.result.err;
    const Value* ok = checks.back().Find("ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->flag, c.holds);
    if (c.holds) {
        EXPECT_EQ(run.result.status, 0) << run.result.err;
        return;
    }
    EXPECT_EQ(run.result.status, 1);
    // One line naming the script, the line, the check and what was found.
    int lines = 0;
    for (char ch : c.script) lines += ch == '\n';
    std::string want = "terminal-sim: script (standard input) line " + std::to_string(lines) + ": ";
    size_t at = run.result.err.find(want);
    ASSERT_NE(at, std::string::npos) << run.result.err;
    std::string line = run.result.err.substr(at);
    EXPECT_NE(line.find("does not hold: found " + c.found + "; the run stops\n"), std::string::npos) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << "one line, and the last:\n" << run.result.err;
    // The run stops as after a rejected action: windows closed as Cancel, the exit-time request made.
    EXPECT_TRUE(MatchesSequence(Only(run.events, {ev::endDialog, ev::KernelIoControl, ev::exit}),
                                {Ends(IDCANCEL), Expect(ev::KernelIoControl).Num("result", 1),
                                 Expect(ev::exit).Num("code", 0).Num("status", 1)}));
}

INSTANTIATE_TEST_SUITE_P(
    Checks, ScriptChecks,
    ::testing::Values(
        CheckCase{"TextHolds", "Velkin", {}, "expect-text 1000 \"SIM00001\"\nok\n", true, ""},
        CheckCase{"TextFails", "Velkin", {}, "expect-text 1000 \"X\"\n", false, "\"SIM00001\""},
        CheckCase{"TextOfNoSuchControl", "Velkin", {}, "expect-text 1009 \"X\"\n", false,
                  "no control 1009 (the dialog has 1000, 1001)"},
        CheckCase{"FocusHolds", "Velkin", {}, "key Tab\nexpect-focus 1001\nok\n", true, ""},
        CheckCase{"FocusFails", "Velkin", {}, "expect-focus 1001\n", false, "the focus on control 1000"},
        CheckCase{"BoxHolds", "Velkin", {kRefuseWrite}, "click 1001\nexpect-box \"设置设备ID失败！\"\ndismiss\nok\n", true, ""},
        CheckCase{"BoxFailsWithNone", "Velkin", {}, "expect-box \"设置设备ID失败！\"\n", false, "no message box"},
        CheckCase{"NoBoxHolds", "Velkin", {}, "expect-no-box\nok\n", true, ""},
        CheckCase{"NoBoxFails", "Velkin", {kRefuseWrite}, "click 1001\nexpect-no-box\n", false,
                  "a message box saying \"设置设备ID失败！\""},
        CheckCase{"StateHolds", "Tarnell", {}, "click 1000\nexpect-state gprs-power on\nok\n", true, ""},
        CheckCase{"StateFails", "Tarnell", {}, "click 1002\nexpect-state backlight-level 80\n", false, "\"20\""},
        CheckCase{"TheIdInTheCodePage", "Velkin", {}, "set-text 1000 \"终端一号\"\nclick 1001\nexpect-state device-id 终端一号\nok\n",
                  true, ""},
        // After the program's end a check sees what it left: its suspend counted.
        CheckCase{"StateAfterTheEnd", "Tarnell", {}, "ok\nexpect-state suspend-count 1\nexpect-no-box\n", true, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(SimTest, AnUnknownSettingIsAScriptErrorBeforeAnythingRuns) {
    SimRun run = Sim({}, "ok\nexpect-state volume 3\n");
    EXPECT_EQ(run.result.status, 2);
    EXPECT_EQ(run.result.err,
              "terminal-sim: script (standard input) line 2: expect-state: no setting \"volume\" (the settings are "
              "device-id, gprs-power, backlight-level, wlan-power, suspend-count)\n");
    EXPECT_TRUE(run.events.empty());
}

TEST(ScriptLines, KeysAndChecksParseOrSayWhy) {
    struct Line {
        std::string text;
        std::string error;  // empty: it parses
    };
    for (const Line& l : std::vector<Line>{
             {"key Shift-Tab", ""},
             {"key \xe4\xb8\xad", ""},
             {"key tab", "key needs a key (Tab, Shift-Tab, Enter, Esc, Space, Up, Down, Left, Right, Home, End, "
                         "Backspace, Delete) or one printable character"},
             {"key \"\\t\"", "key needs a key"},
             {"key", "key: expected a word or a text in double quotes"},
             {"expect-text 1000", "expect-text: expected a text in double quotes"},
             {"expect-focus x", "expect-focus needs a control id"},
             {"expect-no-box now", "unexpected \"now\" after expect-no-box"},
             {"expect-state gprs-power", "expect-state: expected a word or a text in double quotes"},
             {"expect-state", "expect-state needs a setting's name and its value"},
         }) {
        auto parsed = ce::ParseScriptLine(l.text, 1);
        if (l.error.empty()) {
            EXPECT_TRUE(std::holds_alternative<std::optional<ce::UserAction>>(parsed)) << l.text;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<ce::ScriptError>(parsed)) << l.text;
        EXPECT_EQ(std::get<ce::ScriptError>(parsed).message.rfind(l.error, 0), 0u)
            << l.text << ": " << std::get<ce::ScriptError>(parsed).message;
    }
}

}  // namespace
}  // namespace test
