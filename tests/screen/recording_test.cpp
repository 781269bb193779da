// Sessions on the screen recorded with --record, under tmux: what the
// person does becomes the script's lines, and the recorded script, run on a
// fresh state folder, makes the session's kernel calls with the same
// arguments and results and shows the same message boxes; its checks hold.
#include <gtest/gtest.h>
#include <signal.h>

#include <regex>
#include <sstream>

#include "screen/tmux_session.h"
#include "support/json_lines.h"
#include "support/run.h"
#include "support/sequence.h"

namespace test {
namespace {

// One thing the person does, then what the screen shows once it is done.
struct Do {
    enum class How { Keys, Type, Click } how;
    std::vector<std::string> what;
    std::string until;
};
Do Keys(std::vector<std::string> keys, std::string until) { return {Do::How::Keys, std::move(keys), std::move(until)}; }
Do Type(std::string text, std::string until) { return {Do::How::Type, {std::move(text)}, std::move(until)}; }
Do ClickOn(std::string shown, std::string until) { return {Do::How::Click, {std::move(shown)}, std::move(until)}; }

void Perform(TmuxSession& t, const std::vector<Do>& steps) {
    for (const Do& d : steps) {
        switch (d.how) {
            case Do::How::Keys: t.Keys(d.what); break;
            case Do::How::Type: t.Type(d.what[0]); break;
            case Do::How::Click: ASSERT_TRUE(t.Click(d.what[0])) << "nothing shows " << d.what[0] << ":\n" << t.Screen(); break;
        }
        ASSERT_TRUE(t.WaitFor(d.until)) << "after " << d.what[0] << ", never showed " << d.until << ":\n" << t.Screen();
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The events a replay must make again, each as its JSON without its time.
std::vector<std::string> CallsAndBoxes(const std::string& transcript) {
    static const std::regex time("^\\{\"t\":[0-9]+,");
    std::vector<std::string> out;
    for (const Event& e : Only(ParseTranscript(transcript), {ev::CreateFileW, ev::DeviceIoControl, ev::CloseHandle, ev::Sleep,
                                                              ev::KernelIoControl, ev::messageBox}))
        out.push_back(std::regex_replace(Describe(e), time, "{"));
    return out;
}

::testing::AssertionResult SameCalls(const std::vector<std::string>& session, const std::vector<std::string>& replay) {
    for (size_t i = 0; i < std::max(session.size(), replay.size()); ++i) {
        std::string a = i < session.size() ? session[i] : "(nothing)", b = i < replay.size() ? replay[i] : "(nothing)";
        if (a != b) return ::testing::AssertionFailure() << "event #" << i << ": the session made " << a << ", the replay " << b;
    }
    return ::testing::AssertionSuccess();
}

class Recorded : public ::testing::Test {
protected:
    std::string Shell(const std::string& args) const {
        return std::string(TERMINAL_SIM) + " --state " + state.path() + " --record " + (out / "r.script") +
               " --transcript " + (out / "session.jsonl") + " " + args + "; echo \"ended with $?\"; sleep 60";
    }
    // Runs the recorded script on a fresh state folder: it must pass, and
    // make the session's calls.
    void Replay() const {
        // With a state of its own, the run starts from a fresh copy of it.
        TempDir fresh;
        std::vector<std::string> argv = {TERMINAL_SIM, "--transcript", "-", "--script", out / "r.script"};
        if (ReadFile(out / "r.script").find("\nstate ") == std::string::npos) argv.insert(argv.end(), {"--state", fresh.path()});
        RunResult run = RunCommand(argv);
        EXPECT_EQ(run.status, 0) << run.err << "\nthe script:\n" << ReadFile(out / "r.script");
        EXPECT_EQ(run.out.find("\"ok\":false"), std::string::npos) << "a check failed:\n" << run.out;
        EXPECT_TRUE(SameCalls(CallsAndBoxes(ReadFile(out / "session.jsonl")), CallsAndBoxes(run.out)));
    }
    TempDir state, out;
};

struct Session {
    const char* name;
    std::vector<std::pair<std::string, std::string>> state;  // the state folder's files as the session finds them
    std::string args;
    std::string firstShown;
    std::vector<Do> steps;
    std::vector<std::string> recorded;  // the file's lines after its first, a comment
};
void PrintTo(const Session& s, std::ostream* os) { *os << s.name; }

class RecordedSession : public Recorded, public ::testing::WithParamInterface<Session> {};

TEST_P(RecordedSession, IsWrittenAsItGoesAndReplaysWithTheSameCalls) {
    const Session& s = GetParam();
    for (const auto& [file, content] : s.state) WriteFile(state / file, content);
    TmuxSession t(Shell(s.args));
    ASSERT_TRUE(t.WaitFor(s.firstShown)) << t.Screen();
    Perform(t, s.steps);
    ASSERT_TRUE(t.WaitFor("ended with 0")) << t.Screen();
    auto lines = Lines(ReadFile(out / "r.script"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), s.recorded);
    Replay();
}

const char kDialogKeys[] = "Tab: next control.";
const char kSuspended[] = "The terminal is suspended";
const char kEnded[] = "ended with";

INSTANTIATE_TEST_SUITE_P(
    Sessions, RecordedSession,
    ::testing::Values(
        // Typing with keys that edit, F2 on the dialog and on the box, a refused write.
        Session{"VelkinRefusedWriteWithChecks",
                {},
                "--refuse FIO1: Velkin",
                "设备ID：   00",
                {Keys({"End", "BSpace"}, "设备ID：   0 "), Type("新", "设备ID：   0新"), Keys({"F2"}, "Recorded: expect-focus"),
                 Keys({"Tab", "Enter"}, "设置设备ID失败！"), Keys({"F2"}, "Recorded: expect-box"), Keys({"Enter"}, kDialogKeys),
                 Keys({"Escape"}, kSuspended), Keys({"x"}, kEnded)},
                {"program Velkin", "options --refuse FIO1: --device-id-hex 53494D3030303031", "set-text 1000 \"0新\"",
                 "expect-focus 1000", "expect-text 1000 \"0新\"", "key Tab", "key Enter", "expect-box \"设置设备ID失败！\"",
                 "dismiss", "key Esc", "expect-state suspend-count \"1\""}},
        // The mouse: a click into the box (the caret there), its button, the caption's close; the ID given as text.
        Session{"VelkinNewIdByMouse",
                {},
                "--device-id ID-0042 Velkin",
                "设备ID：   ID-0042",
                {ClickOn("ID-0042 ", "ID-0042"), Keys({"End"}, "ID-0042"), Type("-9", "ID-0042-9"),
                 ClickOn("确定", "\"ID-0042-9\""), ClickOn("x]", kSuspended), Keys({"x"}, kEnded)},
                {"program Velkin", "options --device-id-hex 49442D30303432", "set-text 1000 \"ID-0042-9\"", "click 1001",
                 "cancel", "expect-state device-id \"ID-0042-9\"", "expect-state suspend-count \"1\""}},
        // An absent modem's box, checked; Space on a button; the backlight changed.
        Session{"TarnellAbsentModem",
                {},
                "--absent GPR1: Tarnell",
                "GPRS Power On",
                {Keys({"Tab", "Enter"}, "GPRS OFF Failed!!!"), Keys({"F2"}, "Recorded: expect-box"), Keys({"Enter"}, "GPRS OFF Failed!"),
                 Keys({"Space"}, kDialogKeys), Keys({"Tab", "Enter"}, "level 20"), Keys({"Escape"}, kSuspended),
                 Keys({"x"}, kEnded)},
                {"program Tarnell", "options --absent GPR1: --device-id-hex 53494D3030303031", "key Tab", "key Enter",
                 "expect-box \"GPRS OFF Failed!!!\"", "dismiss", "dismiss", "key Tab", "key Enter", "key Esc",
                 "expect-state backlight-level \"20\"", "expect-state suspend-count \"1\""}},
        // A terminal that is not new: its state goes beside the recording; the arrows; a refused WLAN's box.
        Session{"TarnellFromItsStateWithARefusedWlan",
                {{"gprs-power", "on\n"}, {"backlight-level", "20\n"}, {"suspend-count", "4\n"}},
                "--refuse SDH1: Tarnell",
                "GPRS Power On",
                {Keys({"Down", "Down", "Down", "Enter"}, "level 80"), Keys({"Down", "Enter"}, "WLAN ON Failed!"),
                 Keys({"Enter"}, kDialogKeys), ClickOn("x]", kSuspended), Keys({"x"}, kEnded)},
                {"program Tarnell", "options --refuse SDH1: --device-id-hex 53494D3030303031", "state r.state", "key Down",
                 "key Down", "key Down", "key Enter", "key Down", "key Enter", "dismiss", "cancel",
                 "expect-state backlight-level \"80\"", "expect-state suspend-count \"5\""}}),
    [](const auto& info) { return info.param.name; });

// From the home screen the first program started is recorded, and the
// next is said not to be.
TEST_F(Recorded, FromTheHomeScreenTheFirstProgramOnly) {
    TmuxSession t(Shell(""));
    ASSERT_TRUE(t.WaitFor("Choose a program")) << t.Screen();
    ASSERT_NO_FATAL_FAILURE(Perform(t, {Keys({"Enter"}, "设备ID："), Keys({"Escape"}, kSuspended), Keys({"x"}, "Its session is recorded in r.script."),
                                        Keys({"Down", "Enter"}, "GPRS Power On"), Keys({"Escape"}, kSuspended),
                                        Keys({"x"}, "Tarnell is not recorded")}));
    EXPECT_TRUE(t.WaitFor("Tarnell is not recorded: r.script has the first program")) << t.Screen();
    t.Keys({"q"});
    ASSERT_TRUE(t.WaitFor("ended with 0")) << t.Screen();
    auto lines = Lines(ReadFile(out / "r.script"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              (std::vector<std::string>{"program Velkin", "options --device-id-hex 53494D3030303031", "key Esc",
                                        "expect-state suspend-count \"1\""}));
}

// Bad input is one line and status 2, and the file is left as it was.
TEST_F(Recorded, RefusesToWriteOverAnything) {
    WriteFile(out / "kept.script", "click 1001\n");
    struct Case {
        std::string args, says;
    } cases[] = {
        {"--record " + (out / "kept.script") + " Velkin", "holds 11 bytes already"},
        {"--record " + (out / "t.jsonl") + " --transcript " + (out / "t.jsonl") + " Velkin", "is the transcript too"},
        {"--record " + (out / "r.script") + " --script " + (out / "kept.script") + " Velkin", "does not go with --script"},
    };
    for (const Case& c : cases) {
        TmuxSession t(std::string(TERMINAL_SIM) + " --state " + state.path() + " " + c.args + "; echo \"ended with $?\"; sleep 60");
        EXPECT_TRUE(t.WaitFor("ended with 2")) << t.Screen();
        EXPECT_TRUE(t.WaitFor(c.says)) << t.Screen();
    }
    EXPECT_EQ(ReadFile(out / "kept.script"), "click 1001\n");
}

// A session ended by a signal keeps every line, the typing not yet
// written too; the file holds nothing twice.
class RecordingEndedBy : public Recorded, public ::testing::WithParamInterface<int> {};

TEST_P(RecordingEndedBy, KeepsWhatWasDone) {
    TmuxSession t(Shell("Velkin"));
    ASSERT_TRUE(t.WaitFor("SIM00001")) << t.Screen();
    ASSERT_NO_FATAL_FAILURE(Perform(t, {Keys({"Tab", "Tab"}, "SIM00001"), Type("设备 XYZ", "设备 XYZ")}));
    auto children = t.Children(t.PanePid());
    ASSERT_EQ(children.size(), 1u);
    kill(children[0], GetParam());
    ASSERT_TRUE(t.WaitFor(kEnded)) << t.Screen();
    EXPECT_EQ(Lines(ReadFile(out / "r.script")),
              (std::vector<std::string>{
                  "# A session on the screen, recorded by terminal-sim. terminal-sim --state NEW-FOLDER --script FILE runs it "
                  "again on a new terminal.",
                  "program Velkin", "options --device-id-hex 53494D3030303031", "key Tab", "key Tab",
                  "set-text 1000 \"设备 XYZ\""}));
}

INSTANTIATE_TEST_SUITE_P(Signals, RecordingEndedBy, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(strsignal(info.param)) == "Hangup" ? "SIGHUP" : "SIGTERM"; });

}  // namespace
}  // namespace test
