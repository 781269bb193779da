// terminal-sim's bad input: one line on standard error, status 2, and the
// terminal's state untouched; and what it tells of the programs beside it.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "e2e/e2e_fixture.h"

namespace test {
namespace {

// One invocation the runner must refuse: the arguments go after "--state DIR", the script is fed
// on standard input, and "says" only has to appear somewhere in standard error.
struct BadRun {
    std::string name;
    std::vector<std::string> args;  // before the program
    std::string script;             // standard input
    std::string says;
};
// Gives googletest the case's name to print in failure messages in place of a dump of the struct's
// bytes.
void PrintTo(const BadRun& c, std::ostream* os) { *os << c.name; }

class BadRunnerRun : public SimTest, public ::testing::WithParamInterface<BadRun> {};

// device-id is seeded with Id64("BEFORE") first, so any write the runner makes before refusing
// shows up as a changed StoredId().
TEST_P(BadRunnerRun, SaysWhatIsWrongInOneLineAndTouchesNothing) {
    const BadRun& c = GetParam();
    WriteFile(state / "device-id", Id64("BEFORE"));
    std::vector<std::string> argv = {TERMINAL_SIM, "--state", state.path()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    RunResult r = RunCommand(argv, c.script);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // Exactly one newline: a message split over two lines fails, and so does one without its final
    // newline, which counts zero.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // rfind with position 0 can only match at the start, so this holds exactly when standard error
    // begins with the prefix.
    EXPECT_EQ(r.err.rfind("terminal-sim: ", 0), 0u) << r.err;
    EXPECT_EQ(StoredId(), Id64("BEFORE"));
    // The one exception is keyed on the case name: in AScriptErrorWhileRunningNamesTheScriptFile
    // the program has started before the bad click is found, so its account may already be on
    // standard output.
    EXPECT_TRUE(r.out.empty() || c.name.find("WhileRunning") != std::string::npos) << "the program must not have run: " << r.out;
}

// The cases' own names become the test names, so each must stay a valid googletest name with no
// hyphens or spaces.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadRunnerRun,
    ::testing::Values(
        BadRun{"UnknownOption", {"--colour", "--script", "-", "Velkin"}, "ok\n", "unknown option --colour"},
        BadRun{"UnknownDriver", {"--absent", "GPS1:", "--script", "-", "Velkin"}, "ok\n", "unknown driver"},
        BadRun{"BadHex", {"--device-id-hex", "4x", "--script", "-", "Velkin"}, "ok\n", "not hex"},
        BadRun{"IdOver64Bytes", {"--device-id", std::string(65, 'A'), "--script", "-", "Velkin"}, "ok\n", "over the 64"},
        BadRun{"UnsupportedCodePage", {"--code-page", "1", "--script", "-", "Velkin"}, "ok\n", "unsupported code page"},
        BadRun{"UnreadableScript", {"--script", "/nonexistent/script", "Velkin"}, "", "cannot read the script"},
        BadRun{"MalformedScriptLine", {"--device-id", "NEW", "--script", "-", "Velkin"}, "ok\n\nclick 10o1\n",
               "line 3: click needs a control id"},
        BadRun{"UnwritableTranscript", {"--transcript", "/nonexistent/t.jsonl", "--script", "-", "Velkin"}, "ok\n",
               "cannot write the transcript"},
        BadRun{"NoSuchProgram", {"--script", "-", "Nope"}, "ok\n", "no program \"Nope\"; the programs are Velkin, Tarnell and Echo\n"},
        // A name near a program's is a typing mistake, told before the missing terminal.
        BadRun{"AMistypedProgramWithoutATerminal", {"velkin"}, "",
               "terminal-sim: no program \"velkin\"; the programs are Velkin, Tarnell and Echo (did you mean Velkin?)\n"},
        BadRun{"AMistypedProgramWithAScript", {"--script", "-", "Tarnel"}, "ok\n", "(did you mean Tarnell?)"},
        BadRun{"AShortOptionThatIsNone", {"-x", "Velkin"}, "", "unknown option -x"},
        BadRun{"ControlsOfNoProgram", {"--controls", "Velkn"}, "", "--controls: no program \"Velkn\""},
        BadRun{"ResetWithAProgram", {"--reset", "Velkin"}, "", "--reset runs no program"},
        BadRun{"AScriptErrorWhileRunningNamesTheScriptFile", {"--script", "/dev/stdin", "Velkin"}, "click 1009\n",
               "script /dev/stdin line 1: click 1009: dialog 102 \"Velkin\" has no control 1009 (the dialog has 1000, 1001)"},
        BadRun{"NoScriptNoScreen", {"Velkin"}, "", "--script"},
        BadRun{"NoScreenForTheHomeScreen", {}, "", "terminal-sim --script FILE"},
        BadRun{"ScriptWithoutAProgram", {"--script", "-"}, "ok\n", "which program"},
        BadRun{"TranscriptOnTheScreen", {"--transcript", "-", "Velkin"}, "", "--transcript - needs --script"},
        BadRun{"ScreenshotFolderThatCannotBe", {"--screenshot", "/dev/null/pictures", "--script", "-", "Velkin"}, "ok\n",
               "--screenshot: cannot create /dev/null/pictures: Not a directory"},
        BadRun{"ScreenshotUnderWineWithoutAScript", {"--screenshot", "/tmp", "--wine", "Velkin"}, "",
               "--screenshot with --wine needs --script"},
        BadRun{"ScreenshotWithoutAFolder", {"--screenshot=", "--wine", "--script", "-", "Velkin"}, "ok\n",
               "--screenshot needs a folder"}),
    [](const auto& info) { return info.param.name; });

// Both the long and the short flag must give the same text, compared whole, so the program lines
// keep their versions as written, Tarnell's commas included.
TEST_F(SimTest, VersionNamesTheRunnerAndEachProgramsFileVersion) {
    for (const char* flag : {"--version", "-V"}) {
        RunResult r = RunCommand({TERMINAL_SIM, flag});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "terminal-sim " TERMINAL_SIM_VERSION "\nVelkin 1.0.0.1\nTarnell 1, 0, 0, 1\nEcho 0.1\n") << flag;
    }
}

// The exact standard output of --controls for Velkin. The pixel column matches dialog units times
// the base units (x·6/4, y·13/8, rounded): 50,31 gives 75 and 31·13/8 = 50.375, so 50. The client
// area 195x146 is 130·6/4 by 90·13/8 = 146.25.
const char kVelkinControls[] =
    "dialog 102 \"Velkin\" at 0,0, 130x90 dialog units\n"
    "  under code page 936: WenQuanYi Micro Hei 8 points, base units 6x13; a window of 201x171 pixels, client area 195x146\n"
    "  id     class   tab stop  x,y w x h         pixels            text\n"
    "  -1     STATIC  no        7,33 38x9         11,54 57x15       \"设备ID：\"\n"
    "  1000   EDIT    yes       50,31 77x14       75,50 116x23      \"\"\n"
    "  1001   BUTTON  yes       49,59 50x14       74,96 75x23       \"确定\"\n";

// --controls takes what a run takes, a name or a path, and reads the
// program's file without running it; a file that is no program is one line.
struct ControlsOf {
    // The test's name.
    std::string name;
    // {folder} and {relative} are also marks, replaced at their first occurrence.
    std::string program;  // {stripped} is a stripped copy of Velkin, {text} a text file
    // out is the whole expected standard output; err is a substring of standard error, and empty
    // means the run succeeds with nothing on standard error.
    std::string out, err;
};
void PrintTo(const ControlsOf& c, std::ostream* os) { *os << c.name; }

class ControlsOfAProgramFile : public SimTest, public ::testing::WithParamInterface<ControlsOf> {};

// The parameter is copied, not referenced, because its program field is rewritten in place below.
TEST_P(ControlsOfAProgramFile, ListsItsDialogOrSaysWhyNot) {
    ControlsOf c = GetParam();
    // The folder holding the terminal-sim binary, where the test takes Velkin's file to be.
    std::string folder = std::filesystem::path(TERMINAL_SIM).parent_path();
    // Replaces only the first occurrence of the mark; a program string without the mark is left as
    // it is.
    auto replace = [&](const std::string& mark, const std::string& by) {
        if (size_t at = c.program.find(mark); at != std::string::npos) c.program.replace(at, mark.size(), by);
    };
    replace("{folder}", folder);
    // The path is relative to the test's working folder, so it differs from the absolute form of
    // the ByAbsolutePath case.
    replace("{relative}", std::filesystem::relative(folder + "/Velkin").string());
    // A stripped copy must list the same dialog as the original, so the listing can't depend on
    // anything strip removes.
    if (c.program == "{stripped}") {
        c.program = state / "stripped-Velkin";
        std::filesystem::copy_file(folder + "/Velkin", c.program);
        ASSERT_EQ(RunCommand({STRIP, c.program}).status, 0);
    }
    // The text file's content looks like a line of a listing, yet it must still be refused as not
    // an executable.
    if (c.program == "{text}") WriteFile(c.program = state / "notes.txt", "dialog 102\n");
    RunResult r = RunCommand({TERMINAL_SIM, "--controls", c.program});
    // Status 0 when no error is expected, 2 when one is.
    EXPECT_EQ(r.status, c.err.empty() ? 0 : 2) << r.err;
    EXPECT_EQ(r.out, c.out);
    // When err is empty, find returns 0 and this check passes trivially; the newline count below
    // then demands an empty standard error.
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.err.empty() ? 0 : 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ControlsOfAProgramFile,
    ::testing::Values(ControlsOf{"ByName", "Velkin", kVelkinControls, ""},
                      ControlsOf{"ByAbsolutePath", "{folder}/Velkin", kVelkinControls, ""},
                      ControlsOf{"ByRelativePath", "{relative}", kVelkinControls, ""},
                      ControlsOf{"AStrippedCopy", "{stripped}", kVelkinControls, ""},
                      ControlsOf{"ATextFile", "{text}", "", "is no program for the terminal: not an executable"},
                      ControlsOf{"AnExecutableOfAnotherKind", "/bin/true", "",
                                 "is no program for the terminal: it carries none of the resources"},
                      ControlsOf{"AFolder", "{folder}", "", "is no program for the terminal: a folder"},
                      ControlsOf{"NoSuchFile", "{folder}/Nope", "", "No such file or directory"}),
    [](const auto& info) { return info.param.name; });

// The pixels follow the code page's font: Tarnell's "System" is another face under 1252.
TEST_F(SimTest, ControlsGivePixelsInTheCodePagesFont) {
    // The code page option comes after the program's name here; the pixels must follow code page
    // 1252's font.
    RunResult r = RunCommand({TERMINAL_SIM, "--controls", "Tarnell", "--code-page", "1252"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Base units change to 6x12 under this font, which moves every pixel figure below.
    EXPECT_NE(r.out.find("  under code page 1252: Liberation Sans 8 points, base units 6x12; a window of 168x255 pixels, "
                         "client area 162x230\n"),
              std::string::npos)
        << r.out;
    // Button 1000 at 13,23 72x17: 13·6/4 = 19.5 rounds to 20, 23·12/8 = 34.5 to 35, 72·6/4 = 108,
    // 17·12/8 = 25.5 to 26.
    EXPECT_NE(r.out.find("  1000   BUTTON  yes       13,23 72x17       20,35 108x26      \"GPRS Power On\"\n"), std::string::npos)
        << r.out;
}

// A program of the tests' own is a folder and a line of the build: this
// build's terminal-sim knows it, and a script drives it like any other.
TEST_F(SimTest, TheTestBuildsOwnProgramRunsLikeAnyOther) {
    SimRun run = Sim({}, "set-text 1000 \"ping\"\nclick 1001\nexpect-text 1002 \"ping\"\nok\n", "Echo");
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    // The first setText is the script's own on 1000; the second is the program echoing it into
    // 1002 after the click on 1001.
    EXPECT_TRUE(MatchesSequence(Only(run.events, {ev::dialog, ev::setText}),
                                {Expect(ev::dialog).Text("caption", u"Echo"), Expect(ev::setText).Num("id", 1000).Text("text", u"ping"),
                                 Expect(ev::setText).Num("id", 1002).Text("text", u"ping")}));
    RunResult help = RunCommand({TERMINAL_SIM, "--help"});
    EXPECT_NE(help.out.find("Echo (a test program that echoes what is typed)"), std::string::npos) << help.out;
}

TEST_F(SimTest, ResetRemovesOnlyTheTerminalsFilesAndSaysSo) {
    // This run leaves device-id and suspend-count in the state folder, the two files the reset
    // message is expected to name.
    SimRun run = Sim({"--device-id", "OLD"}, "click 1001\nok\n");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    // A file the terminal did not make; the reset must leave it alone.
    WriteFile(state / "notes.txt", "mine");
    RunResult r = RunCommand({TERMINAL_SIM, "--state", state.path(), "--reset"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Removed files are named in one comma-separated list ahead of the folder.
    EXPECT_EQ(r.out, "terminal-sim: removed device-id, suspend-count from " + state.path() +
                         ": the terminal is back to its factory state\n");
    struct stat st;
    // lstat, so that even a dangling link left under the name would count as not removed.
    EXPECT_NE(lstat((state / "device-id").c_str(), &st), 0) << "device-id is gone";
    EXPECT_EQ(ReadFile(state / "notes.txt"), "mine");
    r = RunCommand({TERMINAL_SIM, "--state", state.path(), "--status"});
    // After the reset, --status reports the factory id again.
    EXPECT_NE(r.out.find("\"SIM00001\" in code page 936 (factory setting)"), std::string::npos) << r.out;
}

// A leftover temporary such as gprs-power.new.<suffix> is removed and named like the terminal's
// own files.
TEST_F(SimTest, ResetNamesTheTemporariesAKilledRunLeftToo) {
    WriteFile(state / "gprs-power.new.Ab3dE9", "on\n");
    RunResult r = RunCommand({TERMINAL_SIM, "--state", state.path(), "--reset"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "terminal-sim: removed gprs-power.new.Ab3dE9 from " + state.path() +
                         ": the terminal is back to its factory state\n");
}

// What the informational commands print that cannot be written is one line
// on standard error and status 2; --reset's says the reset was done.
TEST_F(SimTest, AnOutputThatCannotBeWrittenIsOneLine) {
    struct Command {
        std::vector<std::string> args;
        std::string says;
    };
    for (const Command& c : {Command{{"--status"}, "cannot write the state to standard output"},
                             Command{{"--version"}, "cannot write the versions"},
                             Command{{"--help"}, "cannot write the help"},
                             Command{{"--controls", "Tarnell"}, "cannot write the controls"},
                             Command{{"--reset"}, "the terminal was reset all the same"}}) {
        // Recreated on every pass so --reset, the last command, has a file to remove; its removal
        // is checked after the loop.
        WriteFile(state / "gprs-power", "on\n");
        // $0 becomes "sh" and "$@" the terminal-sim command, whose standard output is /dev/full,
        // where every write fails with "no space left".
        std::vector<std::string> argv = {"sh", "-c", "exec \"$@\" >/dev/full", "sh", TERMINAL_SIM, "--state", state.path()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        RunResult r = RunCommand(argv);
        // Status 2 even for --reset, which has still done its work.
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    struct stat st;
    EXPECT_NE(lstat((state / "gprs-power").c_str(), &st), 0) << "--reset did its work";
}

// The state goes under the user's home, never the working folder: a HOME
// unset or empty gives way to the password database's, a relative
// XDG_STATE_HOME is ignored.
TEST_F(SimTest, TheDefaultStateFolderIsUnderTheUsersHome) {
    // The password database's home is the expected fallback in all three environments below.
    const passwd* entry = getpwuid(getuid());
    ASSERT_TRUE(entry && entry->pw_dir);
    std::string expected = "terminal state in " + std::string(entry->pw_dir) + "/.local/state/terminal-sim\n";
    // HOME unset, HOME empty, and a relative XDG_STATE_HOME with HOME unset must all land under
    // the password database's home.
    for (std::vector<std::string> env : {std::vector<std::string>{"env", "-u", "HOME", "-u", "XDG_STATE_HOME"},
                                         std::vector<std::string>{"env", "-u", "XDG_STATE_HOME", "HOME="},
                                         std::vector<std::string>{"env", "-u", "HOME", "XDG_STATE_HOME=relative/state"}}) {
        env.push_back(TERMINAL_SIM);
        env.push_back("--status");
        RunResult r = RunCommand(env);
        // Only the first line is compared, newline included; output without a newline gives find =
        // npos, npos + 1 = 0, an empty substring, and a failure.
        EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), expected) << env[1] << " " << env[2];
    }
    // An absolute XDG_STATE_HOME is used, with terminal-sim appended.
    RunResult r = RunCommand({"env", "XDG_STATE_HOME=" + state.path(), TERMINAL_SIM, "--status"});
    EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), "terminal state in " + state.path() + "/terminal-sim\n");
}

// gprs-power is made a folder so the reset can't remove it; device-id must then survive too, so
// the reset is all or nothing.
TEST_F(SimTest, ResetLeavesEverythingWhenAFileIsNoFile) {
    WriteFile(state / "device-id", Id64("KEEP"));
    ASSERT_EQ(mkdir((state / "gprs-power").c_str(), 0755), 0);
    RunResult r = RunCommand({TERMINAL_SIM, "--state", state.path(), "--reset"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("nothing was reset"), std::string::npos) << r.err;
    EXPECT_EQ(StoredId(), Id64("KEEP"));
}

// The focus starts on 1000, so this check fails: the program still exits with 0 while the run's
// status is 1, and the account must state both.
TEST_F(SimTest, TheAccountEndsWithTheRunsStatus) {
    RunResult r = RunCommand({TERMINAL_SIM, "--state", state.path(), "--script", "-", "Velkin"}, "expect-focus 1001\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("the program ends with exit code 0; the run's status is 1\n"), std::string::npos) << r.out;
}

TEST_F(SimTest, HelpExplainsTheRun) {
    RunResult r = RunCommand({TERMINAL_SIM, "--help"});
    EXPECT_EQ(r.status, 0);
    // Each topic only has to appear somewhere in the help.
    for (const char* topic : {"--absent", "--refuse", "--state", "--script", "--transcript", "set-text", "dismiss",
                              "key NAME", "expect-text", "expect-state", "--controls", "--reset", "--version", "F1",
                              "~/.local/state/terminal-sim", "FIO1:", "HAL"})
        EXPECT_NE(r.out.find(topic), std::string::npos) << topic;
}

TEST_F(SimTest, TheDeviceIdOptionsStoreBeforeTheProgramStarts) {
    // The hex bytes are stored as given, and the program shows them decoded in the default code
    // page, as the expected text gives.
    SimRun hex = Sim({"--device-id-hex", "d6d0cec4"}, "ok\n");
    EXPECT_TRUE(MatchesSequence(Only(hex.events, {ev::setText}), {Expect(ev::setText).Num("id", 1000).Text("text", u"中文")}));
    // The UTF-8 argument is stored in code page 1252, where é is the single byte 0xE9.
    SimRun text = Sim({"--code-page", "1252", "--device-id", "café"}, "ok\n");
    EXPECT_EQ(StoredId(), Id64("caf\xE9"));
    EXPECT_TRUE(MatchesSequence(Only(text.events, {ev::setText}), {Expect(ev::setText).Num("id", 1000).Text("text", u"café")}));
}

TEST_F(SimTest, WithoutATranscriptARunTellsWhatTheUserSaw) {
    // With no --transcript, standard output carries a readable account of the dialog, the box, the
    // user's actions and the suspend.
    RunResult r = RunCommand({TERMINAL_SIM, "--state", state.path(), "--refuse", "FIO1:", "--script", "-", "Velkin"},
                      "click 1001\ndismiss\nok\n");
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* seen : {"the dialog \"Velkin\"", "a message box \"Velkin\" says \"设置设备ID失败！\"", "> the user: click 1001",
                             "the terminal suspends"})
        EXPECT_NE(r.out.find(seen), std::string::npos) << seen << "\n" << r.out;
}

}  // namespace
}  // namespace test
