// What a user, a script or a state file gives reaches the user's terminal
// only escaped: no raw control (C0 but the line break, DEL, C1) and no
// bidirectional or invisible format character in the account or --status,
// where it shows escaped instead.
#include "e2e/e2e_fixture.h"

namespace test {
namespace {

// The first raw byte sequence a terminal would act on, with what precedes it.
std::string FirstRaw(const std::string& out) {
    for (size_t i = 0; i < out.size(); ++i) {
        auto b = [&](size_t k) { return k < out.size() ? static_cast<unsigned char>(out[k]) : 0; };
        bool c0 = b(i) < 0x20 && out[i] != '\n';
        bool c1 = b(i) == 0xC2 && b(i + 1) >= 0x80 && b(i + 1) <= 0x9F;
        bool format = (b(i) == 0xE2 && b(i + 1) == 0x80 && (b(i + 2) == 0x8E || b(i + 2) == 0x8F || (b(i + 2) >= 0xAA && b(i + 2) <= 0xAE))) ||
                      (b(i) == 0xE2 && b(i + 1) == 0x81 && b(i + 2) >= 0xA6 && b(i + 2) <= 0xA9) ||
                      (b(i) == 0xD8 && b(i + 1) == 0x9C);
        if (c0 || b(i) == 0x7F || c1 || format) return out.substr(i > 40 ? i - 40 : 0, 50);
    }
    return "";
}

struct Shown {
    std::string name;
    std::vector<std::string> args;  // after --state DIR; the program, or --status
    std::string script;
    std::string shows;              // escaped, somewhere in the output
};
void PrintTo(const Shown& c, std::ostream* os) { *os << c.name; }

class TerminalBoundText : public SimTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(TerminalBoundText, ReachesTheTerminalEscaped) {
    const Shown& c = GetParam();
    std::vector<std::string> argv = {TERMINAL_SIM, "--state", state.path()};
    for (const auto& a : c.args) argv.push_back(a == "STATE" ? state.path() : a);
    RunResult r = RunCommand(argv, c.script);
    EXPECT_EQ(FirstRaw(r.out), "") << r.out;
    EXPECT_EQ(FirstRaw(r.err), "") << r.err;
    EXPECT_NE(r.out.find(c.shows), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TerminalBoundText,
    ::testing::Values(
        // The ID, as the debug output, the edit box and --status show it.
        Shown{"AnIdThatRetitlesTheTerminal", {"--device-id-hex", "1b5d303b5449544c45071b5b326a", "--script", "-", "Velkin"},
              "ok\n", "control 1000 shows \"\\x1b]0;TITLE\\x07\\x1b[2j\""},
        Shown{"AnIdInTheDebugOutput", {"--device-id-hex", "1b5b33316d", "--script", "-", "Velkin"}, "ok\n",
              "debug output \"\\x1b[31m"},
        // A script's text, as the user's line (the script's own escapes) and the control show it.
        Shown{"AScriptsText", {"--script", "-", "Velkin"},
              "set-text 1000 \"\\u001b]0;TITLE\\u0007\\u001b[31m\\r\\b\"\nok\n",
              "> the user: set-text 1000 \"\\u001b]0;TITLE\\u0007\\u001b[31m\\r\\b\""},
        Shown{"AScriptsTextInTheEditBox", {"--script", "-", "Velkin"}, "set-text 1000 \"a\\u001bb\"\nok\n",
              "control 1000 shows \"a\\x1bb\""},
        Shown{"BidirectionalOverrides", {"--script", "-", "Velkin"}, "set-text 1000 \"\\u202eabc\\u2066\\u061c\"\nok\n",
              "control 1000 shows \"\\u202eabc\\u2066\\u061c\""},
        // C1 controls: byte 0x81 under 1252 is U+0081.
        Shown{"AC1ControlInStatus", {"--code-page", "1252", "--device-id-hex", "41814243", "--status"}, "",
              "\"A\\x81BC\" in code page 1252"},
        Shown{"TheStateFolderInStatus", {"--state", "STATE/\x1b[2Jx", "--status"}, "", "terminal state in "}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace test
