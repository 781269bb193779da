// Under any address-space limit, a scripted run ends with its status and at
// most one line: never a signal. The limits are swept from where
// terminal-sim starts at all (below it its own image and the C library's
// set-up do not fit: the process ends before main) to well past where the
// run first goes through.
#include <string>

#include "e2e/e2e_fixture.h"

namespace test {
namespace {

TEST_F(SimTest, UnderAnyMemoryLimitARunEndsWithOneLine) {
    if (kSanitized) GTEST_SKIP() << "an address-space limit leaves the sanitizer no room";
    if (kEmulated) GTEST_SKIP() << "an address-space limit binds the emulator, which reserves the emulated CPU's whole 4 GiB as it starts";
    // Four lines of 300,000 Chinese characters each, within the script's limits.
    std::string script;
    for (int i = 0; i < 4; ++i) script += "set-text 1000 \"" + [] {
        std::string text;
        for (int k = 0; k < 300000; ++k) text += "中";
        return text;
    }() + "\"\n";
    script += "ok\n";
    WriteFile(state / "big.script", script);
    WriteFile(state / "device-id", Id64("SWEEP"));  // no new terminal's note
    int through = 0;  // the first limit the run went through at
    int start = LimitWhereItStarts(TERMINAL_SIM);
    ASSERT_GT(start, 0) << "terminal-sim --version never went through";
    for (int kib = start; kib <= (through ? through + 24000 : 200000); kib += 1000) {
        SCOPED_TRACE("prlimit --as=" + std::to_string(kib) + "KiB");
        RunResult r = RunCommand({"prlimit", "--as=" + std::to_string(kib * 1024), TERMINAL_SIM, "--state", state.path(),
                                  "--transcript", "/dev/null", "--script", state / "big.script", "Velkin"});
        // 127: the system's loader could not map a library (a build linked
        // shared), and says so.
        EXPECT_TRUE(r.status == 0 || r.status == 2 || r.status == 127) << r.status << "\n" << r.err;
        EXPECT_LE(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        if (r.status == 0 && !through) through = kib;
    }
    EXPECT_NE(through, 0) << "the run never went through";
}

}  // namespace
}  // namespace test
