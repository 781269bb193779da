// Scripts that say what they run, run alone (--script) and as a suite
// (terminal-sim test): the header's program, options and state, what the
// command line changes of them, and the suite's lines, statuses and files.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "e2e/e2e_fixture.h"

namespace test {
namespace {

namespace fs = std::filesystem;

class ScriptHeaderRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "suite/states/stored");
        WriteFile(dir / "suite/states/stored/device-id", Id64("STORED-1"));
    }
    // terminal-sim ARGS... with the script as a file.
    RunResult Sim(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        std::vector<std::string> argv = {TERMINAL_SIM};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> all = {"TMPDIR=" + tmp.path()};
        all.insert(all.end(), env.begin(), env.end());
        return RunCommand(argv, "", all);
    }
    std::string Script(const std::string& name, const std::string& text) {
        fs::create_directories(fs::path(dir / name).parent_path());
        WriteFile(dir / name, text);
        return dir / name;
    }
    bool TmpIsEmpty() const { return fs::is_empty(tmp.path()); }

    TempDir dir, tmp, state;
};

// The header runs the script with no command line but the script.
TEST_F(ScriptHeaderRun, NamesTheProgramTheOptionsAndTheStateToStartFrom) {
    std::string script = Script("suite/velkin/refused-write.script",
                                "program Velkin\n"
                                "options --refuse \"FIO1:0xF0072124\"\n"
                                "state ../states/stored\n"
                                "expect-text 1000 \"STORED-1\"\n"
                                "set-text 1000 \"NEW\"\n"
                                "click 1001\n"
                                "expect-box \"设置设备ID失败！\"\n"
                                "dismiss\n"
                                "ok\n"
                                "expect-state device-id \"STORED-1\"\n");
    RunResult r = Sim({"--transcript", "/dev/null", "--script", script});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(TmpIsEmpty()) << "the run's copy of the state is removed";
}

// The state folder is copied: the run's stores go to the copy, so the
// folder is as it was and a second run starts where the first did.
TEST_F(ScriptHeaderRun, StartsFromACopyOfItsStateSoEveryRunStartsAlike) {
    std::string script = Script("suite/write.script",
                                "program Velkin\n"
                                "state states/stored\n"
                                "expect-text 1000 \"STORED-1\"\n"
                                "set-text 1000 \"WRITTEN\"\n"
                                "click 1001\n"
                                "ok\n"
                                "expect-state device-id \"WRITTEN\"\n");
    for (int run = 1; run <= 2; ++run) {
        RunResult r = Sim({"--transcript", "/dev/null", "--script", script});
        EXPECT_EQ(r.status, 0) << "run " << run << ": " << r.err;
    }
    EXPECT_EQ(ReadFile(dir / "suite/states/stored/device-id"), Id64("STORED-1"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "suite/states/stored"), fs::directory_iterator()), 1)
        << "nothing added to the folder (no lock file, no suspend count)";
    EXPECT_TRUE(TmpIsEmpty());

    // --state names the folder the run works on, in place of the copy.
    WriteFile(state / "device-id", Id64("STORED-1"));
    RunResult r = Sim({"--state", state.path(), "--transcript", "/dev/null", "--script", script});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(state / "device-id"), Id64("WRITTEN"));
}

// The command line adds to the header's repeatable options and replaces the
// others; its PROGRAM must be the script's.
TEST_F(ScriptHeaderRun, TheCommandLineAddsToOrReplacesTheHeader) {
    std::string script = Script("s.script",
                                "program Velkin\n"
                                "options --device-id OLD --code-page 936 --refuse FIO1:0xF0072124\n"
                                "expect-text 1000 \"Café\"\n"
                                "set-text 1000 \"X\"\n"
                                "click 1001\n"
                                "expect-box \"设置设备ID失败！\"\n"
                                "dismiss\n"
                                "ok\n"
                                "expect-box \"Power Down Fail!!!\"\n"
                                "dismiss\n");
    // The ID in hex and the code page replace the script's; the HAL's
    // refusal adds to the identity driver's.
    RunResult r = Sim({"--state", state.path(), "--code-page", "1252", "--device-id-hex", "436166e9", "--refuse", "HAL",
                       "--transcript", "/dev/null", "--script", script, "Velkin"});
    EXPECT_EQ(r.status, 0) << r.err;
    RunResult other = Sim({"--state", state.path(), "--script", script, "Tarnell"});
    EXPECT_EQ(other.status, 2);
    EXPECT_EQ(other.err, "terminal-sim: script " + script + " line 1: the script runs Velkin, the command line Tarnell: "
                                                            "give one of them, or the same\n");
}

struct BadHeaderRun {
    std::string name, script, says;
};
void PrintTo(const BadHeaderRun& c, std::ostream* os) { *os << c.name; }

class BadScriptHeader : public ScriptHeaderRun, public ::testing::WithParamInterface<BadHeaderRun> {};

// On the default state folder, which the header's state would replace.
TEST_P(BadScriptHeader, IsOneLineAndStatus2AndRunsNothing) {
    fs::create_directories(state / "terminal-sim");
    WriteFile(state / "terminal-sim/device-id", Id64("BEFORE"));
    std::string script = Script("bad.script", GetParam().script);
    RunResult r = Sim({"--script", script}, {"XDG_STATE_HOME=" + state.path()});
    EXPECT_EQ(r.status, 2);
    std::string says = std::regex_replace(GetParam().says, std::regex("SCRIPT"), script);
    EXPECT_EQ(r.err, "terminal-sim: " + std::regex_replace(says, std::regex("DIR"), dir.path()) + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFile(state / "terminal-sim/device-id"), Id64("BEFORE"));
    EXPECT_TRUE(TmpIsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Headers, BadScriptHeader,
    ::testing::Values(
        BadHeaderRun{"NoProgram", "ok\n",
                     "which program? terminal-sim --script FILE Velkin|Tarnell|Echo, or a line \"program NAME\" in the script "
                     "(terminal-sim --help tells more)"},
        BadHeaderRun{"UnknownProgram", "program Velkn\nok\n",
                     "no program \"Velkn\"; the programs are Velkin, Tarnell and Echo (did you mean Velkin?)"},
        BadHeaderRun{"AnOptionThatDoesNotShapeTheRun", "program Velkin\noptions --transcript /tmp/t\nok\n",
                     "script SCRIPT line 2: options: --transcript does not shape the run: a script's options are --absent, "
                     "--refuse, --code-page, --device-id, --device-id-hex, --fail and --fail-startup"},
        BadHeaderRun{"AHeaderLineAfterAnAction", "program Velkin\nok\noptions --absent HAL\n",
                     "script SCRIPT line 3: options: a header line goes before the script's first action (line 2)"},
        BadHeaderRun{"TheProgramTwice", "program Velkin\nprogram Tarnell\nok\n",
                     "script SCRIPT line 2: program again: line 1 gave it already"},
        BadHeaderRun{"NoStateFolder", "program Velkin\nstate missing\nok\n",
                     "script SCRIPT line 2: state missing: No such file or directory (DIR/missing)"},
        BadHeaderRun{"AProgramPathThatIsNoProgram", "program ../bad.script\nok\n",
                     "no program DIR/../bad.script (DIR/../bad.script: No such file or directory)"},
        BadHeaderRun{"AProgramThatIsTheScript", "program ./bad.script\nok\n",
                     "no program DIR/./bad.script (DIR/./bad.script: not executable: Permission denied)"}),
    [](const auto& info) { return info.param.name; });

// terminal-sim test over a folder of passing and failing scripts.
class SuiteRun : public ScriptHeaderRun {
protected:
    void SetUp() override {
        ScriptHeaderRun::SetUp();
        Script("suite/velkin/reads.script", "program Velkin\nstate ../states/stored\nexpect-text 1000 \"STORED-1\"\nok\n");
        Script("suite/velkin/writes.script",
               "program Velkin\nset-text 1000 \"W\"\nclick 1001\nok\nexpect-state device-id \"W\"\n");
        Script("suite/tarnell/gprs.script", "program Tarnell\nclick 1000\nok\nexpect-state gprs-power on\n");
        Script("suite/tarnell/wrong.script", "program Tarnell\nclick 1002\nok\nexpect-state backlight-level 80\n");
        Script("suite/no-program.script", "ok\n");
        Script("suite/left-open.script", "program Velkin\n");
    }
    // The per-script lines, times taken out, sorted.
    static std::vector<std::string> Lines(const std::string& out) {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(std::regex_replace(line, std::regex(" \\([0-9.]+ s\\)"), ""));
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

TEST_F(SuiteRun, TellsEachScriptThenWhereTheFailuresAreThenTheCounts) {
    std::string suite = dir / "suite";
    RunResult r = Sim({"test", "--jobs", "1", suite});
    EXPECT_EQ(r.status, 1) << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 8u) << r.out;
    // One at a time, they end in the order found.
    std::vector<std::string> expected = {
        "FAIL " + suite + "/left-open.script: the script ended with dialog 102 \"Velkin\" still open; closing it as Cancel would",
        "FAIL " + suite + "/no-program.script: which program? terminal-sim --script FILE Velkin|Tarnell|Echo, or a line "
            "\"program NAME\" in the script (terminal-sim --help tells more)",
        "ok " + suite + "/tarnell/gprs.script",
        "FAIL " + suite + "/tarnell/wrong.script: line 4: expect-state backlight-level \"80\" does not hold: found \"20\"; "
            "the run stops",
        "ok " + suite + "/velkin/reads.script",
        "ok " + suite + "/velkin/writes.script",
    };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(std::regex_replace(lines[i], std::regex(" \\([0-9]+\\.[0-9]{3} s\\)"), ""), expected[i]) << "line " << i + 1;
    std::smatch kept;
    ASSERT_TRUE(std::regex_match(lines[6], kept, std::regex("the failed scripts' transcripts and accounts: (.*)"))) << lines[6];
    EXPECT_EQ(lines[7], "3 passed, 3 failed");
    // The failed runs' transcripts and accounts, under their paths in the suite.
    EXPECT_EQ(kept[1].str().rfind(tmp.path(), 0), 0u);
    EXPECT_NE(ReadFile(kept[1].str() + "/tarnell/wrong.script.jsonl").find("\"ok\":false,\"found\":\"\\\"20\\\"\""),
              std::string::npos);
    EXPECT_NE(ReadFile(kept[1].str() + "/tarnell/wrong.script.txt").find("! check expect-state backlight-level \"80\": fails"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(kept[1].str() + "/velkin")) << "only the failed ones are kept";
    // The suite's states are as they were.
    EXPECT_EQ(ReadFile(dir / "suite/states/stored/device-id"), Id64("STORED-1"));
}

// The header's options are read again with the suite's: the run's
// transcript, which the suite asks for, is kept all the same.
TEST_F(SuiteRun, AFailedScriptWithOptionsKeepsItsTranscript) {
    Script("options/refused.script", "program Velkin\noptions --refuse HAL\nexpect-text 1000 \"nope\"\nok\n");
    RunResult r = Sim({"test", dir / "options"});
    EXPECT_EQ(r.status, 1);
    std::smatch kept;
    ASSERT_TRUE(std::regex_search(r.out, kept, std::regex("accounts: (.*)\n"))) << r.out;
    EXPECT_NE(ReadFile(kept[1].str() + "/refused.script.jsonl").find("\"ev\":\"expect\""), std::string::npos);
}

TEST_F(SuiteRun, GivesTheSameResultsWhateverTheJobs) {
    RunResult one = Sim({"test", "--jobs", "1", dir / "suite"});
    RunResult four = Sim({"test", "--jobs", "4", dir / "suite"});
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(four.status, 1);
    auto strip = [](std::vector<std::string> lines) {
        // The kept folder differs from run to run.
        for (auto& l : lines) l = std::regex_replace(l, std::regex("accounts: .*"), "accounts: DIR");
        return lines;
    };
    EXPECT_EQ(strip(Lines(one.out)), strip(Lines(four.out)));
}

TEST_F(SuiteRun, AllPassedIsStatus0AndKeepsNothing) {
    RunResult r = Sim({"test", dir / "suite/velkin", dir / "suite/tarnell/gprs.script"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("\nno script failed: no transcripts kept\n3 passed, 0 failed\n"), std::string::npos) << r.out;
    EXPECT_TRUE(TmpIsEmpty());
}

TEST_F(SuiteRun, TheSuitesOptionsShapeEveryRun) {
    // With the identity driver refusing, every Velkin script fails; Tarnell's pass.
    RunResult r = Sim({"test", "--refuse", "FIO1:", dir / "suite/velkin", dir / "suite/tarnell/gprs.script"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("\n1 passed, 2 failed\n"), std::string::npos) << r.out;
}

TEST_F(SuiteRun, TapGoesAloneToStandardOutput) {
    RunResult r = Sim({"test", "--tap", "--jobs", "4", dir / "suite"});
    EXPECT_EQ(r.status, 1);
    std::string out = std::regex_replace(r.out, std::regex("duration_ms: [0-9]+"), "duration_ms: T");
    std::string suite = dir / "suite";
    EXPECT_EQ(out.substr(0, out.find("not ok 1")), "TAP version 13\n1..6\n");
    EXPECT_NE(out.find("ok 3 - " + suite + "/tarnell/gprs.script\nnot ok 4 - " + suite + "/tarnell/wrong.script\n"
                       "  ---\n  message: \"line 4: expect-state backlight-level \\\"80\\\" does not hold: found \\\"20\\\"; the run stops\"\n"
                       "  duration_ms: T\n  ...\nok 5 - "),
              std::string::npos)
        << out;
    EXPECT_NE(r.err.find("3 passed, 3 failed\n"), std::string::npos) << r.err;
}

TEST_F(SuiteRun, AnEmptyShardPassesAndSaysSo) {
    Script("one/a.script", "program Velkin\nok\n");
    RunResult r = Sim({"test", "--shard", "2/2", "--tap", dir / "one"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "TAP version 13\n1..0 # SKIP no scripts in shard 2/2\n");
    EXPECT_NE(r.err.find("0 passed, 0 failed\n"), std::string::npos) << r.err;
}

// A signal stops the suite: no run is started after it, the runs under way
// end, what ran is told, and the status says which signal it was.
TEST_F(SuiteRun, ASignalStopsItWithOneLineAndLeavesNothingBehind) {
    for (int i = 0; i < 3000; ++i) Script("long/" + std::to_string(i) + ".script", "program Velkin\nok\n");
    std::string out = dir / "out.txt", err = dir / "err.txt";
    pid_t pid = fork();
    if (pid == 0) {
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(o, 1);
        dup2(e, 2);
        setenv("TMPDIR", tmp.path().c_str(), 1);
        execl(TERMINAL_SIM, TERMINAL_SIM, "test", "--jobs", "2", (dir / "long").c_str(), nullptr);
        _exit(127);
    }
    for (int i = 0; i < 1000 && ReadFile(out).find("ok ") == std::string::npos; ++i) usleep(10000);
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    std::smatch told;
    std::string said = ReadFile(err);
    ASSERT_TRUE(std::regex_match(said, told, std::regex("terminal-sim: test: stopped by SIGTERM; ([0-9]+) of 3000 scripts not run\n")))
        << said;
    std::string lines = ReadFile(out);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3000 - std::stoi(told[1]) + 2) << "a line for each run, then two";
    EXPECT_NE(lines.find("\nno script failed: no transcripts kept\n" + std::to_string(3000 - std::stoi(told[1])) + " passed, 0 failed\n"),
              std::string::npos) << lines.substr(lines.size() - 200);
    EXPECT_TRUE(TmpIsEmpty());
}

struct BadSuite {
    std::string name;
    std::vector<std::string> args;
    std::string says;
};
void PrintTo(const BadSuite& c, std::ostream* os) { *os << c.name; }

class BadSuiteRun : public SuiteRun, public ::testing::WithParamInterface<BadSuite> {};

TEST_P(BadSuiteRun, IsOneLineAndStatus2AndRunsNothing) {
    std::vector<std::string> args = {"test"};
    for (const auto& a : GetParam().args) args.push_back(std::regex_replace(a, std::regex("DIR"), dir.path()));
    RunResult r = Sim(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "terminal-sim: " + std::regex_replace(GetParam().says, std::regex("DIR"), dir.path()) + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(TmpIsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadSuiteRun,
    ::testing::Values(BadSuite{"NoPath", {}, "test needs the scripts: give their files or folders"},
                      BadSuite{"AMissingPath", {"DIR/suite", "DIR/nothing"},
                               "test: no script or folder DIR/nothing: No such file or directory"},
                      BadSuite{"AFolderWithNoScripts", {"DIR/suite/states"}, "test: no *.script under DIR/suite/states"},
                      BadSuite{"AnUnwritableReport", {"--junit", "DIR/no/such/r.xml", "DIR/suite"},
                               "test: cannot write the JUnit report DIR/no/such/r.xml: No such file or directory"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace test
