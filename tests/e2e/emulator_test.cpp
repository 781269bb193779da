// A run whose programs start through the emulator TERMINAL_SIM_EMULATOR
// names (terminal/sim/emulator.h), as the ARM build's runs do under qemu: a
// stand-in emulator notes the words it is given, takes two options of its
// own and runs the rest (through this build's own emulator, when it has one).
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "e2e/e2e_fixture.h"

namespace test {
namespace {

class EmulatedRun : public SimTest {
protected:
    EmulatedRun() {
        WriteFile(emulator, "#!/bin/sh\necho \"$@\" >> '" + calls + "'\nshift 2\nexec " + kEmulator + " \"$@\"\n");
        chmod(emulator.c_str(), 0755);
    }
    RunResult Run(const std::string& variable, const std::vector<std::string>& extra, const std::string& script) {
        std::vector<std::string> argv = {TERMINAL_SIM, "--state", state.path(), "--transcript", "-", "--script", "-"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        argv.push_back("Velkin");
        return RunCommand(argv, script, {"TERMINAL_SIM_EMULATOR=" + variable});
    }

    TempDir tools;
    std::string emulator = tools / "emulator", calls = tools / "calls";
};

TEST_F(EmulatedRun, TheProgramStartsThroughTheEmulatorsWordsAndKnowsItselfByItsName) {
    RunResult r = Run(" " + emulator + " --first  --second ", {"--refuse", "HAL"}, "ok\ndismiss\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string velkin = std::filesystem::path(VELKIN_EXE).lexically_normal();
    EXPECT_EQ(ReadFile(calls), "--first --second " + velkin + "\n");
    auto boxes = Only(ParseTranscript(r.out), {ev::messageBox});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(MatchesSequence(boxes, {Expect(ev::messageBox).Text("caption", u"Velkin")})) << "captioned with the program's name";
}

TEST_F(EmulatedRun, AnEmulatorThatCannotStartIsNamedInOneLine) {
    RunResult r = Run(tools / "missing", {}, "ok\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("missing (TERMINAL_SIM_EMULATOR): No such file or directory\n"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(ReadFile(state / "suspend-count"), "") << "the program never ran";
}

}  // namespace
}  // namespace test
