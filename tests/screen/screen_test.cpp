// The interactive screen in a real text terminal: terminal-sim under tmux,
// driven with keys, read back from the pane.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "screen/tmux_session.h"
#include "support/json_lines.h"
#include "support/run.h"
#include "support/sequence.h"

namespace test {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    // A shell that says something first, runs terminal-sim, then says how it
    // ended and stays, so that the test can see the shell's screen again.
    std::string Shell(const std::string& args) const {
        return "echo BEFORE-THE-RUN; trap : INT; " + std::string(TERMINAL_SIM) + " --state " + state.path() + " " + args +
               "; echo \"ended with $?\"; sleep 60";
    }
    TempDir state;
};

#define EXPECT_SHOWS(session, text) EXPECT_TRUE((session).WaitFor(text)) << "never showed " << (text) << ":\n" << (session).Screen()

TEST_F(ScreenTest, VelkinShowsItsDialogWithTheStoredId) {
    TmuxSession t(Shell("--device-id ID-0042 Velkin"));
    EXPECT_SHOWS(t, "设备ID：");
    std::string screen = t.Screen();
    EXPECT_NE(screen.find("确定"), std::string::npos) << screen;
    EXPECT_NE(screen.find("设备ID：   ID-0042"), std::string::npos) << "the ID in the edit box:\n" << screen;
    EXPECT_NE(screen.find("\"ID-0042\""), std::string::npos) << "and in the panel:\n" << screen;
}

TEST_F(ScreenTest, ATypedIdThatTheDriverRefusesShowsTheFailureBox) {
    TmuxSession t(Shell("--refuse FIO1: Velkin"));
    // A refused read shows "00".
    ASSERT_TRUE(t.WaitFor("设备ID：   00")) << t.Screen();
    t.Keys({"End", "BSpace"});
    t.Type("新");
    EXPECT_SHOWS(t, "设备ID：   0新");
    t.Keys({"Tab", "Enter"});
    EXPECT_SHOWS(t, "设置设备ID失败！");
    t.Keys({"Enter"});
    EXPECT_TRUE(t.WaitUntilGone("设置设备ID失败！")) << t.Screen();
    EXPECT_NE(t.Screen().find("设备ID：   0新"), std::string::npos) << "the dialog stays, with the text";
}

// --screenshot on the screen: a picture when the dialog appears and each
// time the screen changes (the box, the dialog again), none while it stays
// the same, and the pictures differ one from the next.
TEST_F(ScreenTest, PicturesAreTakenEachTimeTheScreenChanges) {
    TempDir pictures;
    TmuxSession t(Shell("--refuse FIO1: --screenshot " + pictures.path() + " Velkin"));
    ASSERT_TRUE(t.WaitFor("设备ID：   00")) << t.Screen();
    t.Keys({"F5"});  // no key of the dialog's: nothing changes
    t.Keys({"Tab", "Enter"});
    EXPECT_SHOWS(t, "设置设备ID失败！");
    t.Keys({"Enter"});
    EXPECT_TRUE(t.WaitUntilGone("设置设备ID失败！")) << t.Screen();
    t.Keys({"Escape"});
    EXPECT_SHOWS(t, "suspended");
    t.Keys({"x"});
    EXPECT_SHOWS(t, "ended with");
    std::vector<std::string> taken;
    for (int i = 1;; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "/%03d.png", i);
        std::string picture = ReadFile(pictures.path() + name);
        if (picture.empty()) break;
        taken.push_back(picture);
    }
    // The dialog, the focus on the button, the box, the dialog again.
    ASSERT_GE(taken.size(), 4u) << "pictures taken: " << taken.size();
    for (size_t i = 1; i < taken.size(); ++i) EXPECT_NE(taken[i], taken[i - 1]) << "picture " << i + 1 << " repeats " << i;
    EXPECT_EQ(taken[0].compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
}

// F1 opens the help of the screen in front, any key closes it and goes no
// further; the line under the panel follows the screen in front.
TEST_F(ScreenTest, HelpFollowsTheScreenInFront) {
    TmuxSession t(Shell("--refuse FIO1: Velkin"));
    EXPECT_SHOWS(t, "Tab: next control.");
    t.Keys({"F1"});
    EXPECT_SHOWS(t, "A program's dialog");
    EXPECT_SHOWS(t, "Any key closes this help.");
    t.Keys({"Escape"});
    ASSERT_TRUE(t.WaitFor("Tab: next control.")) << t.Screen();
    EXPECT_EQ(t.Screen().find("Any key closes"), std::string::npos) << "the key closed the help:\n" << t.Screen();
    EXPECT_NE(t.Screen().find("设备ID："), std::string::npos) << "and did not cancel the dialog:\n" << t.Screen();
    t.Keys({"Tab", "Enter"});
    EXPECT_SHOWS(t, "Enter, Space or Esc: OK.");
    t.Keys({"?"});
    EXPECT_SHOWS(t, "A message box");
    t.Keys({"x", "C-l", "Enter", "Escape"});
    EXPECT_SHOWS(t, "The terminal is suspended");
    EXPECT_SHOWS(t, "a key wakes it");
    t.Keys({"x"});
}

TEST_F(ScreenTest, PastedTextArrivesWhole) {
    TempDir out;
    TmuxSession t(Shell("--transcript " + (out / "t.jsonl") + " Velkin"));
    ASSERT_TRUE(t.WaitFor("SIM00001")) << t.Screen();
    // The ID starts selected: the paste replaces it.
    t.Paste("粘贴的 ID 42");
    EXPECT_SHOWS(t, "粘贴的 ID 42");
    t.Keys({"Enter"});
    ASSERT_TRUE(t.WaitFor("The terminal is suspended.")) << t.Screen();
    t.Keys({"x"});
    ASSERT_TRUE(t.WaitFor("ended with 0")) << t.Screen();
    auto typed = Only(ParseTranscript(ReadFile(out / "t.jsonl")), {ev::user});
    ASSERT_GE(typed.size(), 2u);
    EXPECT_TRUE(MatchesSequence(std::vector<Event>(typed.end() - 2, typed.end()),
                                {Expect(ev::user).Text("action", u"type").Text("text", u"粘贴的 ID 42"),
                                 Expect(ev::user).Text("action", u"key").Text("key", u"Enter")}))
        << "one action for the whole paste";
}

TEST_F(ScreenTest, AStoreThatFailsIsToldOnTheStatusLineNotOverTheScreen) {
    WriteFile(state / "device-id", std::string("KEPT") + std::string(60, '\0'));
    TmuxSession t(Shell("--fail Store:1 Velkin"));
    ASSERT_TRUE(t.WaitFor("设备ID：   KEPT")) << t.Screen();
    t.Keys({"Tab", "Enter"});
    EXPECT_SHOWS(t, "设置设备ID失败！");
    std::string screen = t.Screen();
    EXPECT_NE(screen.find("FIO1: could not store the device ID"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("terminal-sim: FIO1"), std::string::npos) << "nothing is written over the screen:\n" << screen;
}

TEST_F(ScreenTest, EscEndsTheProgramTheTerminalSuspendsAndTheShellComesBack) {
    TmuxSession t(Shell("Velkin"));
    ASSERT_TRUE(t.WaitFor("设备ID：")) << t.Screen();
    t.Keys({"Escape"});
    EXPECT_SHOWS(t, "The terminal is suspended.");
    EXPECT_NE(t.Screen().find("HAL                 suspended"), std::string::npos) << t.Screen();
    t.Keys({"x"});
    EXPECT_SHOWS(t, "ended with 0");
    std::string screen = t.Screen();
    EXPECT_NE(screen.find("BEFORE-THE-RUN"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Handheld terminal"), std::string::npos) << "the shell's screen is back:\n" << screen;
}

TEST_F(ScreenTest, ARefusingHalShowsItsBoxAndTheProgramEnds) {
    TmuxSession t(Shell("--refuse HAL Velkin"));
    ASSERT_TRUE(t.WaitFor("设备ID：")) << t.Screen();
    t.Keys({"Escape"});
    EXPECT_SHOWS(t, "Power Down Fail!!!");
    t.Keys({"Enter"});
    EXPECT_SHOWS(t, "ended with 0");
    EXPECT_EQ(t.Screen().find("suspended"), std::string::npos);
}

TEST_F(ScreenTest, TarnellsSixButtonsAndTheBusyBarDuringAWait) {
    TmuxSession t(Shell("Tarnell"));
    ASSERT_TRUE(t.WaitFor("WLAN Disable")) << t.Screen();
    std::string screen = t.Screen();
    // Each text with as much room on either side.
    for (const char* button : {"[  GPRS Power On  ]", "[ GPRS Power Off ]", "[  Back Light=20  ]", "[  Back Light=80  ]",
                               "[   WLAN Enable   ]", "[  WLAN Disable  ]"})
        EXPECT_NE(screen.find(button), std::string::npos) << button << "\n" << screen;
    // The focus starts on "GPRS Power On"; four down is "WLAN Enable", which waits 3 s.
    t.Keys({"Down", "Down", "Down", "Down", "Enter"});
    EXPECT_SHOWS(t, "of 3.0 s [");
    EXPECT_NE(t.Screen().find("busy "), std::string::npos);
    t.Type("x");
    EXPECT_SHOWS(t, "input dropped");
    EXPECT_TRUE(t.WaitUntilGone("of 3.0 s")) << t.Screen();
    EXPECT_SHOWS(t, "WLAN module (SDH1:) on");
    t.Keys({"Escape"});
    ASSERT_TRUE(t.WaitFor("suspended")) << t.Screen();
    t.Keys({"x"});
    EXPECT_SHOWS(t, "ended with 0");
    EXPECT_EQ(ReadFile(state / "wlan-power"), "on\n");
}

TEST_F(ScreenTest, TheHomeScreenStartsBothProgramsAndComesBack) {
    TmuxSession t(Shell(""));
    ASSERT_TRUE(t.WaitFor("Programs")) << t.Screen();
    EXPECT_NE(t.Screen().find("Velkin"), std::string::npos);
    EXPECT_NE(t.Screen().find("Tarnell"), std::string::npos);
    // '?' opens the home screen's help; the next key only closes it.
    t.Keys({"?"});
    EXPECT_SHOWS(t, "The home screen");
    t.Keys({"q"});
    ASSERT_TRUE(t.WaitUntilGone("Any key closes this help.")) << t.Screen();
    EXPECT_NE(t.Screen().find("Programs"), std::string::npos) << "q closed the help, not the terminal:\n" << t.Screen();
    t.Keys({"Enter"});
    EXPECT_SHOWS(t, "设备ID：");
    t.Keys({"Escape"});
    ASSERT_TRUE(t.WaitFor("The terminal is suspended.")) << t.Screen();
    t.Keys({"x"});
    EXPECT_SHOWS(t, "Velkin ended with exit code 0.");
    t.Keys({"Down", "Enter"});
    EXPECT_SHOWS(t, "GPRS Power On");
    t.Keys({"Escape"});
    ASSERT_TRUE(t.WaitFor("The terminal is suspended.")) << t.Screen();
    t.Keys({"x"});
    EXPECT_SHOWS(t, "Tarnell ended with exit code 0.");
    EXPECT_NE(t.Screen().find("suspended 2 times"), std::string::npos) << "the panel reads the state:\n" << t.Screen();
    t.Keys({"Escape"});
    EXPECT_SHOWS(t, "ended with 0");
    EXPECT_NE(t.Screen().find("BEFORE-THE-RUN"), std::string::npos);
}

// A test build has a program of its own, listed after the terminal's.
TEST_F(ScreenTest, TheHomeScreenOfATestBuildListsItsOwnProgram) {
    TmuxSession t(Shell(""));
    ASSERT_TRUE(t.WaitFor("Programs")) << t.Screen();
    t.Keys({"Down", "Down"});
    EXPECT_SHOWS(t, "Echo: a test program that echoes");
    t.Keys({"Enter"});
    EXPECT_SHOWS(t, "[OK]");
    t.Type("ping");
    t.Keys({"Tab", "Enter"});
    EXPECT_TRUE(t.WaitFor("ping", 2)) << "the label shows what the box holds:\n" << t.Screen();
    t.Keys({"Escape"});
    EXPECT_SHOWS(t, "Echo ended with exit code 0.");
}

TEST_F(ScreenTest, CtrlCStopsTheProgramAndGivesTheTerminalBack) {
    TmuxSession t(Shell("Velkin"));
    ASSERT_TRUE(t.WaitFor("设备ID：")) << t.Screen();
    t.Keys({"C-c"});
    EXPECT_SHOWS(t, "ended with 130");
    std::string screen = t.Screen();
    EXPECT_NE(screen.find("BEFORE-THE-RUN"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Handheld terminal"), std::string::npos) << screen;
}

// A run whose screen cannot start, or whose window is never made large
// enough, stores nothing: not even the ID it was given.
struct NoScreen {
    std::string name;
    std::string env;      // before terminal-sim
    std::string program;  // empty: the home screen
    int columns, rows;
    std::string says;     // on the terminal, before any key
    std::vector<std::string> keys;
    std::string ends;
};
void PrintTo(const NoScreen& c, std::ostream* os) { *os << c.name; }

class ScreenThatCannotStart : public ScreenTest, public ::testing::WithParamInterface<NoScreen> {};

TEST_P(ScreenThatCannotStart, StoresNothing) {
    const NoScreen& c = GetParam();
    TmuxSession t("echo BEFORE-THE-RUN; trap : INT; " + c.env + " " + std::string(TERMINAL_SIM) + " --state " + state.path() +
                      " --device-id NEW " + c.program + "; echo \"ended with $?\"; sleep 60",
                  c.columns, c.rows);
    EXPECT_SHOWS(t, c.says);
    if (!c.keys.empty()) t.Keys(c.keys);
    EXPECT_SHOWS(t, c.ends);
    struct stat st;
    EXPECT_NE(stat((state / "device-id").c_str(), &st), 0) << "the ID was stored";
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, ScreenThatCannotStart,
    ::testing::Values(NoScreen{"DumbTerminal", "TERM=dumb", "Velkin", 100, 30, "TERM names no terminal", {}, "ended with 2"},
                      NoScreen{"UnknownTerminal", "TERM=no-such-terminal", "Velkin", 100, 30, "is not known to ncurses", {},
                               "ended with 2"},
                      NoScreen{"HomeScreenOnADumbTerminal", "TERM=dumb", "", 100, 30, "TERM names no terminal", {}, "ended with 2"},
                      NoScreen{"CtrlCWhileTooSmall", "", "Velkin", 60, 20, "Make it larger", {"C-c"}, "ended with 130"},
                      NoScreen{"HomeScreenCtrlCWhileTooSmall", "", "", 60, 20, "Make it larger", {"C-c"}, "ended with 130"}),
    [](const auto& info) { return info.param.name; });

// Under address-space limits around where the screen's start-up runs out,
// the screen starts, or one line says why with status 2; never a signal,
// and the terminal's modes are given back either way.
TEST_F(ScreenTest, UnderAnyMemoryLimitTheScreenStartsOrSaysWhyAndGivesTheTerminalBack) {
    if (kSanitized) GTEST_SKIP() << "an address-space limit leaves the sanitizer no room";
    if (kEmulated) GTEST_SKIP() << "an address-space limit binds the emulator, which reserves the emulated CPU's whole 4 GiB as it starts";
    WriteFile(state / "device-id", std::string(64, '\0'));
    // Where a scripted run first goes through: the screen needs about that.
    int base = 0;
    int start = LimitWhereItStarts(TERMINAL_SIM);
    ASSERT_GT(start, 0) << "terminal-sim --version never went through";
    for (int kib = start; kib <= 200000 && !base; kib += 1000)
        if (RunCommand({"prlimit", "--as=" + std::to_string(kib * 1024), TERMINAL_SIM, "--state", state.path(),
                        "--transcript", "/dev/null", "--script", "-", "Velkin"},
                       "ok\n")
                .status == 0)
            base = kib;
    ASSERT_NE(base, 0) << "a scripted run never went through";
    for (int kib = std::max(start, base - 2000); kib <= base + 12000; kib += 1000) {
        SCOPED_TRACE("prlimit --as=" + std::to_string(kib) + "KiB");
        TmuxSession t("TERM=xterm-256color prlimit --as=" + std::to_string(kib * 1024) + " " + TERMINAL_SIM + " --state " +
                      state.path() + " Velkin 2>" + (state / "err") + "; echo \"ended with $?\"; stty -a | grep -o -- '-*icanon'; sleep 60");
        // The dialog, or the shell again.
        std::string screen;
        for (int i = 0; i < 100; ++i) {
            screen = t.Screen();
            if (screen.find("设备ID") != std::string::npos || screen.find("ended with") != std::string::npos) break;
            usleep(100000);
        }
        if (screen.find("设备ID") != std::string::npos) {
            t.Keys({"Escape"});
            ASSERT_TRUE(t.WaitFor("suspended")) << t.Screen();
            t.Keys({"x"});
        }
        ASSERT_TRUE(t.WaitFor("icanon")) << t.Screen();
        screen = t.Screen();
        size_t at = screen.find("ended with ");
        int status = std::atoi(screen.c_str() + at + 11);
        EXPECT_TRUE(status == 0 || status == 2 || status == 127) << status << "\n" << screen << ReadFile(state / "err");
        EXPECT_EQ(screen.find("-icanon"), std::string::npos) << "the terminal was left raw:\n" << screen;
        std::string err = ReadFile(state / "err");
        EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST_F(ScreenTest, ATooSmallTerminalSaysWhatItNeedsAndAResizeRedraws) {
    TmuxSession t(Shell("Velkin"), 70, 20);
    EXPECT_SHOWS(t, "needs a window of at least 80 x 28 characters");
    // However narrow, the whole message shows, wrapped at words.
    t.Resize(30, 12);
    EXPECT_SHOWS(t, "characters; this one is 30 x");
    EXPECT_SHOWS(t, "12. Make it larger (Ctrl-C");
    EXPECT_SHOWS(t, "quits).");
    t.Resize(100, 30);
    EXPECT_SHOWS(t, "设备ID：");
}

}  // namespace
}  // namespace test
