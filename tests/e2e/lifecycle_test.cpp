// Velkin's life on the simulated terminal: start-up, the dialog, the
// exit-time power-down after it, and the state that persists between runs.
#include <sys/stat.h>

#include "e2e/e2e_fixture.h"

namespace test {
namespace {

// Only the event kinds listed here are kept by Only before the sequences below are matched, so
// events of other kinds in the transcript do not disturb the comparisons.
const std::vector<Kind> kLifecycle = {ev::AfxWinInit, ev::dialog, ev::destroy, ev::KernelIoControl, ev::messageBox,
                                          ev::dismiss, ev::appDestroyed, ev::exit};

// The exit-time request: code 0x01013F00 with four zero bytes in and no output buffer; result 1
// means it was granted and 0 means it was refused.
Expect PowerDown(int result) {
    return Expect(ev::KernelIoControl).Num("code", 0x01013F00).Hex("in", {0, 0, 0, 0}).Num("inSize", 4).Num("outSize", 0).Num("result", result);
}
// Both the type the program passes (0) and the type recorded as shown (0x10030) are checked. The
// caption defaults to Velkin and is passed in when the executable has another name.
Expect PowerDownFail(const std::u16string& caption = u"Velkin") {
    return Expect(ev::messageBox).Text("text", u"Power Down Fail!!!").Text("caption", caption).Num("type", 0).Num("shownType", 0x10030);
}
// Besides the code, a clean exit leaves no open handle and no window.
Expect Exit(int code) { return Expect(ev::exit).Num("code", code).Num("openHandles", 0).Num("windows", 0); }

TEST_F(SimTest, ThePowerDownRequestIsMadeOnceAfterTheDialogIsGone) {
    // "ok" closes dialog 102, and the granted power-down comes only after its destroy. No message
    // box appears between the request and appDestroyed.
    SimRun run = Sim({}, "ok\n");
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_TRUE(MatchesSequence(Only(run.events, kLifecycle),
                                {Expect(ev::AfxWinInit).Num("result", 1), Expect(ev::dialog).Num("id", 102), Expect(ev::destroy).Num("id", 102),
                                 PowerDown(1), Expect(ev::appDestroyed), Exit(0)}));
}

TEST_F(SimTest, ARefusedPowerDownShowsItsBoxAfterTheDialogAndBeforeTheProcessEnds) {
    // A refused request returns 0, so its box shows after the dialog is gone. The script needs a
    // "dismiss" after "cancel" for that box.
    SimRun run = Sim({"--refuse", "HAL"}, "cancel\ndismiss\n");
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_TRUE(MatchesSequence(Only(run.events, kLifecycle),
                                {Expect(ev::AfxWinInit), Expect(ev::dialog), Expect(ev::destroy), PowerDown(0), PowerDownFail(),
                                 Expect(ev::dismiss), Expect(ev::appDestroyed), Exit(0)}));
}

TEST_F(SimTest, AnAbsentHalIsARefusalToo) {
    // An absent HAL gives the same single box as a refusal, so the script again ends with
    // "dismiss".
    SimRun run = Sim({"--absent", "HAL"}, "ok\ndismiss\n");
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(Only(run.events, {ev::messageBox}).size(), 1u);
}

TEST_F(SimTest, AFrameworkStartUpFailureStillMakesTheRequestAtExit) {
    // With AfxWinInit returning 0, no dialog opens, yet the power-down is still requested and
    // refused. The exit code is -1.
    SimRun run = Sim({"--fail-startup", "--refuse", "HAL"}, "dismiss\n");
    EXPECT_TRUE(MatchesSequence(Only(run.events, kLifecycle),
                                {Expect(ev::AfxWinInit).Num("result", 0), PowerDown(0), PowerDownFail(), Expect(ev::dismiss),
                                 Expect(ev::appDestroyed), Exit(-1)}));
    // The process status keeps only the low 8 bits of the code, so -1 becomes 255.
    EXPECT_EQ(run.result.status, 255) << "AfxWinMain's -1 is the process's exit code";
}

TEST_F(SimTest, ARenamedExecutableCaptionsItsBoxesWithItsNewName) {
    // The executable is copied under another name. Refusing both FIO1 and HAL makes two boxes: the
    // device-ID one after "click 1001" and the power-down one. Both must carry the copy's name.
    TempDir bin;
    std::string renamed = bin / "Renamed";
    WriteFile(renamed, ReadFile(VELKIN_EXE));
    chmod(renamed.c_str(), 0755);
    SimRun run = Sim({"--refuse", "FIO1:", "--refuse", "HAL"}, "click 1001\ndismiss\nok\ndismiss\n", renamed);
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    auto boxes = Only(run.events, {ev::messageBox});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(MatchesSequence(boxes, {Expect(ev::messageBox).Text("caption", u"Renamed"), PowerDownFail(u"Renamed")}));
}

TEST_F(SimTest, OkAndCancelNeverWrite) {
    for (const char* close : {"ok", "cancel"}) {
        // Each pass first stores KEEP, so the other close starts from the same stored ID. Without
        // "click 1001", the typed text must never produce a stored event.
        Sim({"--device-id", "KEEP"}, "");  // stores the ID (the empty script is cancelled)
        SimRun run = Sim({}, std::string("set-text 1000 \"CHANGED\"\n") + close + "\n");
        EXPECT_EQ(run.result.status, 0) << close << ": " << run.result.err;
        EXPECT_TRUE(Only(run.events, {ev::stored}).empty()) << close;
        EXPECT_EQ(StoredId(), Id64("KEEP")) << close;
    }
}

TEST_F(SimTest, TheWrittenIdIsWhatTheNextRunReads) {
    // The stored ID is the byte string expected below, not the UTF-8 of the typed text. The second
    // run must turn those bytes back into the same text in edit box 1000.
    SimRun first = Sim({}, "set-text 1000 \"中文-42\"\nclick 1001\nok\n");
    ASSERT_EQ(first.result.status, 0) << first.result.err;
    EXPECT_EQ(StoredId(), Id64("\xD6\xD0\xCE\xC4-42"));
    SimRun second = Sim({}, "ok\n");
    EXPECT_TRUE(MatchesSequence(Only(second.events, {ev::setText}), {Expect(ev::setText).Num("id", 1000).Text("text", u"中文-42")}));
}

TEST_F(SimTest, AScriptEndingWithTheDialogOpenClosesItAsCancelAndEndsWithStatus2) {
    // A script that runs out while the dialog is open gets the dialog ended with result 2, as a
    // cancel, and nothing is stored. The program itself exits 0, but the run's status is 2.
    SimRun run = Sim({}, "set-text 1000 \"UNSAVED\"\n");
    EXPECT_EQ(run.result.status, 2);
    EXPECT_NE(run.result.err.find("still open"), std::string::npos) << run.result.err;
    EXPECT_TRUE(MatchesSequence(Only(run.events, {ev::leftOpen, ev::endDialog, ev::KernelIoControl, ev::exit}),
                                {Expect(ev::leftOpen).Text("what", u"dialog 102 \"Velkin\""), Expect(ev::endDialog).Num("result", 2),
                                 PowerDown(1), Exit(0)}));
    EXPECT_TRUE(Only(run.events, {ev::stored}).empty());
}

TEST_F(SimTest, ActionsLeftWhenTheProgramEndsAreReportedWithTheirLine) {
    SimRun run = Sim({}, "ok\nclick 1001\n");
    EXPECT_EQ(run.result.status, 2);
    EXPECT_NE(run.result.err.find("script (standard input) line 2: click 1001: the program ended before this action"), std::string::npos)
        << run.result.err;
    EXPECT_TRUE(MatchesSequence(Only(run.events, {ev::scriptUnused, ev::exit}), {Expect(ev::scriptUnused).Num("line", 2), Exit(0)}));
}

TEST_F(SimTest, WaitsPassTerminalTime) {
    // The test expects endDialog at t = 1500, so only the wait advances the terminal clock before
    // "ok".
    SimRun run = Sim({}, "wait 1500\nok\n");
    auto end = Only(run.events, {ev::endDialog});
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].t, 1500);
}

TEST_F(SimTest, ADamagedStateFileIsReportedAndLeftAlone) {
    // A 5-byte device-id file gives one line on standard error naming its size, and the file is
    // left as it was.
    WriteFile(state / "device-id", "short");
    SimRun run = Sim({}, "ok\n");
    EXPECT_EQ(run.result.status, 2);
    EXPECT_NE(run.result.err.find("damaged (5 bytes"), std::string::npos) << run.result.err;
    EXPECT_EQ(std::count(run.result.err.begin(), run.result.err.end(), '\n'), 1);
    EXPECT_EQ(StoredId(), "short");
}

TEST(DirectRun, TheExecutableAloneUsesTheDefaultStateAndTakesItsScriptFromInput) {
    // With no options, XDG_STATE_HOME decides where the default state lives: home/terminal-sim.
    // The factory-ID note goes to standard error and the suspend note to standard output.
    TempDir home;
    RunResult r = RunCommand({VELKIN_RUN}, "set-text 1000 \"DIRECT\"\nclick 1001\nok\n", {"XDG_STATE_HOME=" + home.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("starts with the factory ID \"SIM00001\""), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("the terminal suspends"), std::string::npos) << r.out;
    EXPECT_EQ(ReadFile(home / "terminal-sim/device-id"), Id64("DIRECT"));
}

// A store the state folder refuses is the terminal's to tell: a diagnostic
// event in the transcript, and in a scripted run one line on standard error.
struct StoreFailure {
    // says is the expected start of both the diagnostic text and the standard error line. It is
    // widened char by char, which fits only ASCII text.
    std::string name, program, script, says;
};
void PrintTo(const StoreFailure& c, std::ostream* os) { *os << c.name; }

class StoreFailureRun : public SimTest, public ::testing::WithParamInterface<StoreFailure> {};

TEST_P(StoreFailureRun, IsADiagnosticAndOneLineOnStandardError) {
    const StoreFailure& c = GetParam();
    WriteFile(state / "device-id", Id64("KEPT"));
    // The first store fails, yet the run's status stays 0. rfind(x, 0) == 0 below checks that a
    // string starts with x.
    SimRun run = Sim({"--fail", "Store:1"}, c.script, c.program);
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    auto told = Only(run.events, {ev::diagnostic});
    ASSERT_EQ(told.size(), 1u);
    std::u16string text = told[0].Find("text")->text;
    EXPECT_EQ(text.rfind(std::u16string(c.says.begin(), c.says.end()), 0), 0u) << Describe(told[0]);
    EXPECT_EQ(run.result.err.rfind("terminal-sim: " + c.says, 0), 0u) << run.result.err;
    EXPECT_EQ(std::count(run.result.err.begin(), run.result.err.end(), '\n'), 1) << run.result.err;
}

// Each script dismisses as many boxes as its failed store leads to. In TheSuspendCount, "ok"
// stores nothing, so the first store is the suspend count made at exit.
INSTANTIATE_TEST_SUITE_P(
    Stores, StoreFailureRun,
    ::testing::Values(StoreFailure{"TheDeviceId", "Velkin", "click 1001\ndismiss\nok\n", "FIO1: could not store the device ID"},
                      StoreFailure{"TheModemsPower", "Tarnell", "click 1000\ndismiss\ndismiss\nok\n",
                                   "GPR1: could not store its power state"},
                      StoreFailure{"TheBacklightLevel", "Tarnell", "click 1002\ndismiss\nok\n", "BKL1: could not store the level"},
                      StoreFailure{"TheSuspendCount", "Velkin", "ok\n", "HAL: could not count the suspend"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace test
