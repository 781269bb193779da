// TERMINAL_SIM_EMULATOR read as the emulator's words (terminal/sim/emulator.h).
#include <gtest/gtest.h>

#include <cstdlib>

#include "sim/emulator.h"

namespace test {
namespace {

// Each case gives a value for the variable and the words EmulatorCommand should split it into.
struct Words {
    const char* name;
    const char* value;  // nullptr: unset
    std::vector<std::string> words;
};
void PrintTo(const Words& w, std::ostream* os) { *os << w.name; }

class EmulatorWords : public ::testing::TestWithParam<Words> {
protected:
    // The variable's value is saved before the test so that TearDown can restore it for later
    // tests.
    void SetUp() override {
        const char* before = std::getenv(terminal::kEmulatorVariable);
        if (before) saved_ = before;
        // Kept apart from saved_ so that an unset variable and an empty one are restored
        // differently.
        had_ = before != nullptr;
    }
    void TearDown() override {
        if (had_)
            setenv(terminal::kEmulatorVariable, saved_.c_str(), 1);
        else
            unsetenv(terminal::kEmulatorVariable);
    }

private:
    std::string saved_;
    bool had_ = false;
};

TEST_P(EmulatorWords, AreTheVariablesWordsSplitAtSpaces) {
    const Words& w = GetParam();
    if (w.value)
        setenv(terminal::kEmulatorVariable, w.value, 1);
    else
        unsetenv(terminal::kEmulatorVariable);
    // As the cases require, runs of spaces count as one separator, leading and trailing spaces are
    // dropped, and an unset, empty or all-space value gives no words.
    EXPECT_EQ(terminal::EmulatorCommand(), w.words);
}

INSTANTIATE_TEST_SUITE_P(
    Emulator, EmulatorWords,
    ::testing::Values(Words{"Unset", nullptr, {}}, Words{"Empty", "", {}}, Words{"OnlySpaces", "   ", {}},
                      Words{"OneWord", "qemu-arm-static", {"qemu-arm-static"}},
                      Words{"WordsWithRunsOfSpaces", "  /usr/bin/qemu-arm  -L   /usr/arm-linux-gnueabihf ",
                            {"/usr/bin/qemu-arm", "-L", "/usr/arm-linux-gnueabihf"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
