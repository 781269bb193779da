// Each scenario run twice on the same terminal: the program built for the
// host, and its Win32 build under Wine (real user32, real code pages). What
// the program does (its kernel calls, boxes, texts and the end of its
// dialog), its dialog laid out in pixels (window, client area and every
// control) and the run's status must be the same, call for call.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/json_lines.h"
#include "support/run.h"
#include "support/sequence.h"
#include "wine/session_display.h"

namespace {

using test::Event;
namespace ev = test::ev;

struct Scenario {
    const char* name;
    const char* program;
    std::vector<std::string> options;
    const char* script;
};
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

const Scenario kScenarios[] = {
    {"VelkinReadsAndWrites", "Velkin", {}, "expect-text 1000 \"SIM00001\"\nset-text 1000 \"ABC\"\nclick 1001\nok\n"},
    {"VelkinCancels", "Velkin", {}, "cancel\n"},
    {"VelkinWithoutItsDriver", "Velkin", {"--absent", "FIO1:"}, "click 1001\ndismiss\nok\n"},
    {"VelkinRefused", "Velkin", {"--refuse", "FIO1:"}, "set-text 1000 \"X\"\nclick 1001\nexpect-box \"设置设备ID失败！\"\ndismiss\nok\n"},
    {"VelkinChineseUnder936", "Velkin", {"--code-page", "936"}, "set-text 1000 \"设备12\"\nclick 1001\nok\n"},
    {"VelkinLatinUnder1252", "Velkin", {"--code-page", "1252", "--device-id", "Caf\xc3\xa9"}, "set-text 1000 \"\xc3\xa9t\xc3\xa9\"\nclick 1001\nok\n"},
    {"VelkinTooLong", "Velkin", {}, "set-text 1000 \"0123456789012345678901234567890123456789012345678901234567890123456789\"\nclick 1001\ndismiss\nok\n"},
    {"VelkinUnmappable", "Velkin", {"--code-page", "1252"}, "set-text 1000 \"设\"\nclick 1001\ndismiss\nok\n"},
    {"VelkinExitRefused", "Velkin", {"--refuse", "HAL"}, "ok\ndismiss\n"},
    {"TarnellEveryButton", "Tarnell", {}, "click 1000\nclick 1001\nclick 1002\nclick 1003\nclick 1004\nclick 1005\nok\n"},
    {"TarnellDriversAbsent", "Tarnell", {"--absent", "GPR1:", "--absent", "BKL1:", "--absent", "SDH1:"},
     "click 1000\ndismiss\ndismiss\nclick 1001\ndismiss\nclick 1002\ndismiss\nclick 1004\ndismiss\ndismiss\nok\n"},
    {"TarnellDriversRefuse", "Tarnell", {"--refuse", "GPR1:", "--refuse", "BKL1:", "--refuse", "SDH1:"},
     "click 1000\ndismiss\ndismiss\nclick 1003\ndismiss\nclick 1005\ndismiss\nok\n"},
    {"TarnellExitRefused", "Tarnell", {"--refuse", "HAL"}, "cancel\ndismiss\n"},
    {"TarnellUnder1252", "Tarnell", {"--code-page", "1252"}, "click 1002\nok\n"},
    // Its boxes under 1252: the widest, wider than the screen, and the others.
    {"TarnellBoxesUnder1252", "Tarnell", {"--code-page", "1252", "--absent", "GPR1:", "--refuse", "BKL1:"},
     "click 1000\ndismiss\ndismiss\ndismiss\nclick 1002\ndismiss\nok\n"},
    {"ScriptStopsAtAMissingControl", "Velkin", {}, "click 1009\n"},
    // The dialog manager: focus at the start, Tab order, Enter on a button and in the edit box, Esc.
    {"VelkinKeys", "Velkin", {}, "key Tab\nexpect-focus 1001\nkey Tab\nexpect-focus 1000\nkey A\nkey Enter\n"},
    {"VelkinEnterOnTheButton", "Velkin", {"--refuse", "FIO1:"}, "key Tab\nkey Enter\nkey Enter\nkey Esc\n"},
    {"VelkinEscCancels", "Velkin", {}, "key Esc\n"},
    {"TarnellSpaceIsTheLabelsMnemonic", "Tarnell", {}, "key Tab\nkey Space\nexpect-focus 1000\nkey Down\nkey Down\nkey Enter\nkey Up\nkey Space\nok\n"},
    // Bytes only Microsoft's tables have: 0xFF and 0x80 under 936, a lead byte before the zeros.
    {"VelkinMicrosoftBytes936", "Velkin", {"--device-id-hex", "41FF80B0"}, "ok\n"},
    {"VelkinControlBytes1252", "Velkin", {"--code-page", "1252", "--device-id-hex", "818D8F909D"}, "ok\n"},
    {"VelkinEmptyText", "Velkin", {}, "set-text 1000 \"\"\nclick 1001\nok\n"},
    {"VelkinChineseTooLong936", "Velkin", {}, "set-text 1000 \"设设设设设设设设设设设设设设设设设设设设设设设设设设设设设设设设设\"\nclick 1001\ndismiss\nok\n"},
};

struct WineRun {
    test::RunResult result;
    std::vector<Event> events;
};

WineRun Once(const Scenario& s, bool wine) {
    test::TempDir state;
    if (wine) test::UseTheWineSessionsDisplay();
    std::vector<std::string> argv = {TERMINAL_SIM, "--state", state.path(), "--transcript", "-", "--script", "-"};
    if (wine) argv.push_back("--wine");
    argv.insert(argv.end(), s.options.begin(), s.options.end());
    argv.push_back(s.program);
    WineRun run{test::RunCommand(argv, s.script), {}};
    run.events = test::ParseTranscript(run.result.out);
    return run;
}

class Differential : public ::testing::TestWithParam<Scenario> {};

TEST_P(Differential, TheProgramDoesTheSameUnderWine) {
    const Scenario& s = GetParam();
    WineRun host = Once(s, false), wine = Once(s, true);
    const std::vector<test::Kind> what = {ev::CreateFileW, ev::DeviceIoControl, ev::CloseHandle, ev::Sleep,
                                          ev::debug, ev::KernelIoControl, ev::messageBox, ev::setText,
                                          ev::endDialog, ev::layout};
    auto a = test::Only(host.events, what), b = test::Only(wine.events, what);
    ASSERT_FALSE(a.empty()) << host.result.err;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        std::string left = i < a.size() ? test::Describe(a[i]) : "(nothing)";
        std::string right = i < b.size() ? test::Describe(b[i]) : "(nothing)";
        ASSERT_EQ(left, right) << "event #" << i << " differs; Wine's stderr: " << wine.result.err;
    }
    EXPECT_EQ(host.result.status, wine.result.status) << wine.result.err;
}

// No display at all: the run brings an Xvfb of its own and ends it after.
TEST(WineRun, WithoutADisplayBringsItsOwn) {
    test::TempDir state;
    const char* saved = std::getenv("DISPLAY");
    std::string display = saved ? saved : "";
    unsetenv("DISPLAY");
    test::RunResult run = test::RunCommand(
        {TERMINAL_SIM, "--state", state.path(), "--transcript", "-", "--script", "-", "--wine", "Velkin"}, "cancel\n");
    if (saved) setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(run.status, 0) << run.err;
    auto ended = test::Only(test::ParseTranscript(run.out), {ev::endDialog});
    ASSERT_EQ(ended.size(), 1u) << run.err;
    EXPECT_EQ(ended[0].Find("result")->number, 2);
}

// PNG's header: the signature, then the IHDR chunk with width and height.
std::pair<uint32_t, uint32_t> PngSize(const std::string& png) {
    auto at = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(png[i]) << 24 | static_cast<unsigned char>(png[i + 1]) << 16 |
                                     static_cast<unsigned char>(png[i + 2]) << 8 | static_cast<unsigned char>(png[i + 3]));
    };
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    return {at(16), at(20)};
}

// A picture of the terminal's screen when the dialog appears and after each
// action: here the dialog, the refused write's box, and the dialog again.
TEST(WineRun, ScreenshotsOfEachStep) {
    test::TempDir state, pictures;
    test::UseTheWineSessionsDisplay();
    test::RunResult run = test::RunCommand({TERMINAL_SIM, "--state", state.path(), "--refuse", "FIO1:", "--wine",
                                            "--screenshot", pictures.path() + "/shots", "--script", "-", "Velkin"},
                                           "click 1001\ndismiss\nok\n");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {"001", "002", "003"}) {
        std::string png = test::ReadFile(pictures.path() + "/shots/" + name + ".png");
        EXPECT_EQ(PngSize(png), (std::pair<uint32_t, uint32_t>(240, 320))) << name;
    }
    EXPECT_TRUE(test::ReadFile(pictures.path() + "/shots/004.png").empty()) << "one picture more than the steps";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Differential, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
