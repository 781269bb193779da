// The modem, WLAN and backlight drivers: which requests they take, what they
// switch, and that a new setting is taken only once it is stored.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "drivers/backlight_driver.h"
#include "drivers/power_switch_driver.h"
#include "process/process.h"
#include "support/run.h"

namespace test {
namespace {

using terminal::BacklightDriver;
using terminal::CountSetting;
using terminal::LevelSetting;
using terminal::PowerSetting;
using terminal::PowerSwitchDriver;
using terminal::StateDir;

// One row of the table: which driver gets the control code, the input bytes and output size passed
// with it, the result IOControl must return, and the driver's state afterwards written as text.
struct Request {
    std::string name;
    bool backlight;  // else the modem's switch
    DWORD code;
    std::vector<uint8_t> in;  // empty: no input buffer
    // Nonzero passes the test's 8-byte buffer with this size; zero passes a null output buffer.
    DWORD outSize;
    BOOL result;
    // For the backlight this is level() through std::to_string, so "256" or "4294967295"; for the
    // modem it is "on" or "off" from on().
    std::string after;  // "on"/"off", or the level
};
// Gives gtest the case's name in failure messages instead of a dump of the struct's bytes.
void PrintTo(const Request& r, std::ostream* os) { *os << r.name; }

class SwitchRequests : public ::testing::TestWithParam<Request> {
protected:
    // ce::Process is reset before each case, so each row runs against fresh process state whatever
    // ran before it.
    void SetUp() override { ce::Process::Reset(); }
};

TEST_P(SwitchRequests, TakeOnlyTheirOwnShapeOfRequest) {
    const Request& r = GetParam();
    // The modem starts off and the backlight at 80 with no setting attached, so nothing is stored
    // and a refused request must leave "off" or "80" behind.
    PowerSwitchDriver modem("GPR1:", PowerSwitchDriver::kGprsPowerOn, PowerSwitchDriver::kGprsPowerOff, false, nullptr);
    BacklightDriver backlight("BKL1:", 80, nullptr);
    // The cast gives the conditional operator one common type, StreamDriver&, which both drivers
    // bind to.
    ce::StreamDriver& driver = r.backlight ? static_cast<ce::StreamDriver&>(backlight) : modem;
    std::vector<uint8_t> out(8, 0xEE);
    DWORD returned = 7;
    // The handle from Open goes straight into IOControl. An empty `in` becomes a null pointer with
    // size 0, and `out` is passed only when outSize is nonzero.
    BOOL result = driver.IOControl(driver.Open(GENERIC_READ, 0), r.code, r.in.empty() ? nullptr : r.in.data(),
                                   static_cast<DWORD>(r.in.size()), r.outSize ? out.data() : nullptr, r.outSize,
                                   &returned);
    EXPECT_EQ(result, r.result);
    EXPECT_EQ(r.backlight ? std::to_string(backlight.level()) : std::string(modem.on() ? "on" : "off"), r.after);
    EXPECT_EQ(out[0], 0xEE) << "these drivers give nothing back";
}

// The modem accepts only its own on/off codes, with neither input nor output; a WLAN code is
// refused and leaves it off.
const DWORD kOn = PowerSwitchDriver::kGprsPowerOn, kOff = PowerSwitchDriver::kGprsPowerOff;
const DWORD kLevel = BacklightDriver::kSetLevel;

// The backlight takes kSetLevel only with exactly 4 input bytes and no output, read little-endian:
// {0x00,0x01,0,0} gives 0x0100 = 256, and all 0xFF gives 4294967295 unclamped. Three or five
// bytes, no input, an output buffer, or another code returns FALSE and keeps 80.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SwitchRequests,
    ::testing::Values(Request{"On", false, kOn, {}, 0, TRUE, "on"}, Request{"Off", false, kOff, {}, 0, TRUE, "off"},
                      Request{"OnWithInput", false, kOn, {1, 0, 0, 0}, 0, FALSE, "off"},
                      Request{"OnWithOutput", false, kOn, {}, 4, FALSE, "off"},
                      Request{"WlanCodeToTheModem", false, PowerSwitchDriver::kWlanPowerOn, {}, 0, FALSE, "off"},
                      Request{"Level20", true, kLevel, {0x14, 0, 0, 0}, 0, TRUE, "20"},
                      Request{"LevelIsLittleEndian", true, kLevel, {0x00, 0x01, 0, 0}, 0, TRUE, "256"},
                      Request{"LevelMax", true, kLevel, {0xFF, 0xFF, 0xFF, 0xFF}, 0, TRUE, "4294967295"},
                      Request{"LevelThreeBytes", true, kLevel, {0x14, 0, 0}, 0, FALSE, "80"},
                      Request{"LevelFiveBytes", true, kLevel, {0x14, 0, 0, 0, 0}, 0, FALSE, "80"},
                      Request{"LevelNoInput", true, kLevel, {}, 0, FALSE, "80"},
                      Request{"LevelWithOutput", true, kLevel, {0x14, 0, 0, 0}, 4, FALSE, "80"},
                      Request{"OtherCodeToTheBacklight", true, kOn, {}, 0, FALSE, "80"}),
    [](const auto& info) { return info.param.name; });

// Each test gets a fresh temp folder with a StateDir for the settings at root/"state".
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ce::Process::Reset();
        // Ensure's result must be false, so a state folder that cannot be made stops the test
        // before any setting is read or written.
        ASSERT_FALSE(dir.Ensure());
    }
    // Why the setting in `file` can't be used, if it can't.
    std::optional<std::string> LoadError(const std::string& file) const {
        // Load returns a variant of the value or a std::string. This maps the string alternative
        // to the optional and any loaded value to nullopt.
        auto error = [](auto loaded) -> std::optional<std::string> {
            if (auto* e = std::get_if<std::string>(&loaded)) return *e;
            return std::nullopt;
        };
        // The file name chooses the setting type: "backlight-level" is a LevelSetting,
        // "suspend-count" a CountSetting, and every other name a PowerSetting.
        if (file == "backlight-level") return error(LevelSetting(dir, file).Load());
        if (file == "suspend-count") return error(CountSetting(dir, file).Load());
        return error(PowerSetting(dir, file).Load());
    }
    // root is declared before dir, and dir is built from root / "state", so this member order is
    // required.
    TempDir root;
    StateDir dir{root / "state"};
};

TEST_F(SettingsTest, ANewTerminalHasTheModulesOffAndTheBacklightAt80) {
    // With no files yet, a power setting loads as false and the level as 80.
    EXPECT_EQ(std::get<bool>(PowerSetting(dir, "gprs-power").Load()), false);
    EXPECT_EQ(std::get<uint32_t>(LevelSetting(dir, "backlight-level").Load()), 80u);
}

TEST_F(SettingsTest, AcceptedRequestsAreStoredAsReadableLines) {
    PowerSetting power(dir, "gprs-power");
    LevelSetting level(dir, "backlight-level");
    PowerSwitchDriver modem("GPR1:", kOn, kOff, false, &power);
    BacklightDriver backlight("BKL1:", 80, &level);
    // Null buffers and a null byte-count pointer are passed, as an on/off request needs no data.
    ASSERT_TRUE(modem.IOControl(1, kOn, nullptr, 0, nullptr, 0, nullptr));
    BYTE twenty[4] = {0x14, 0, 0, 0};
    ASSERT_TRUE(backlight.IOControl(1, kLevel, twenty, 4, nullptr, 0, nullptr));
    // Each accepted setting is written as one decimal or on/off word followed by a newline.
    EXPECT_EQ(ReadFile(dir.FilePath("gprs-power")), "on\n");
    EXPECT_EQ(ReadFile(dir.FilePath("backlight-level")), "20\n");
    EXPECT_EQ(std::get<bool>(power.Load()), true);
    EXPECT_EQ(std::get<uint32_t>(level.Load()), 20u);
}

TEST_F(SettingsTest, ARequestWhoseSettingCannotBeStoredIsRefusedAndChangesNothing) {
    ASSERT_FALSE(PowerSetting(dir, "wlan-power").Save(false));
    // A second StateDir on the same path with a callback returning true. The test expects saving
    // through it to fail.
    StateDir failing(dir.path(), [] { return true; });
    PowerSetting power(failing, "wlan-power");
    PowerSwitchDriver wlan("SDH1:", PowerSwitchDriver::kWlanPowerOn, PowerSwitchDriver::kWlanPowerOff, false, &power);
    // The failed store makes IOControl return FALSE, and the switch stays off; the request is
    // refused as a whole rather than applied with the store left behind.
    EXPECT_FALSE(wlan.IOControl(1, PowerSwitchDriver::kWlanPowerOn, nullptr, 0, nullptr, 0, nullptr));
    EXPECT_FALSE(wlan.on());
    EXPECT_EQ(ReadFile(dir.FilePath("wlan-power")), "off\n");
}

TEST_F(SettingsTest, ADamagedSettingIsReportedAndLeftAsItIs) {
    struct Damage {
        const char* file;
        std::string content;
    };
    // Covered cases: power in the wrong case, empty, or with an extra line; a level that is
    // negative, 2^32 (one past uint32), has a trailing space, or is blank; a count that is
    // garbage, negative, has trailing letters, a leading '+', is empty, is 2^63 (one past kMax),
    // or is 20 digits.
    for (const Damage& d :
         {Damage{"gprs-power", "ON\n"}, Damage{"gprs-power", ""}, Damage{"gprs-power", "on\n\n"},
          Damage{"backlight-level", "-1\n"}, Damage{"backlight-level", "4294967296\n"}, Damage{"backlight-level", "20 \n"},
          Damage{"backlight-level", "\n"}, Damage{"suspend-count", "garbage\n"}, Damage{"suspend-count", "-7\n"},
          Damage{"suspend-count", "12abc\n"}, Damage{"suspend-count", "+5\n"}, Damage{"suspend-count", ""},
          Damage{"suspend-count", "9223372036854775808\n"}, Damage{"suspend-count", "99999999999999999999\n"}}) {
        // Each iteration overwrites the file left by the previous one.
        WriteFile(dir.FilePath(d.file), d.content);
        std::optional<std::string> error = LoadError(d.file);
        ASSERT_TRUE(error) << d.file << " \"" << d.content << "\" was taken";
        // The error must say "is damaged" and must include the full path of the file.
        EXPECT_NE(error->find("is damaged"), std::string::npos) << *error;
        EXPECT_NE(error->find(dir.FilePath(d.file)), std::string::npos) << *error;
        // Loading a damaged file must neither rewrite nor remove it.
        EXPECT_EQ(ReadFile(dir.FilePath(d.file)), d.content);
    }
}

TEST_F(SettingsTest, ACountTakesEveryDecimalUpToItsLargestAndStopsThere) {
    CountSetting count(dir, "suspend-count");
    // Leading zeros are accepted ("007" is 7), the newline is optional, and kMax is 2^63−1 =
    // 9223372036854775807.
    for (auto [content, value] : {std::pair<std::string, uint64_t>{"0\n", 0}, {"7", 7}, {"007\n", 7},
                                  {"9223372036854775807\n", CountSetting::kMax}}) {
        WriteFile(dir.FilePath("suspend-count"), content);
        EXPECT_EQ(std::get<uint64_t>(count.Load()), value) << content;
    }
    // The file still holds kMax from the loop, so Increment must return kMax and store it again
    // rather than 2^63 or 0.
    EXPECT_EQ(std::get<uint64_t>(count.Increment()), CountSetting::kMax) << "saturates, never wraps";
    EXPECT_EQ(ReadFile(dir.FilePath("suspend-count")), "9223372036854775807\n");
}

TEST_F(SettingsTest, ADamagedCountIsNotCountedOn) {
    CountSetting count(dir, "suspend-count");
    WriteFile(dir.FilePath("suspend-count"), "12abc\n");
    // Index 1 is the alternative other than the count, so the increment fails, and the damaged
    // file is not replaced by a fresh count.
    EXPECT_EQ(count.Increment().index(), 1u);
    EXPECT_EQ(ReadFile(dir.FilePath("suspend-count")), "12abc\n");
}

}  // namespace
}  // namespace test
