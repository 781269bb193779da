// The terminal's devices are a table that code can extend: a terminal with a
// fifth device of this test's own (a barcode scanner on SCN1:, its driver
// and its row below) powers on, shows in the panel and in --status, can be
// named by the options, and answers a program, with nothing of terminal/
// changed for it.
#include <gtest/gtest.h>

#include "devices/setting_kind.h"
#include "drivers/basic_driver.h"
#include "process/process.h"
#include "sim/option_docs.h"
#include "sim/options.h"
#include "sim/status.h"
#include "support/run.h"
#include "support/sequence.h"
#include "terminal.h"

namespace test {
namespace {

// The scanner answers its one request with the number of the scan, and
// keeps the count of scans in its state file.
class ScannerDriver : public terminal::BasicDriver {
public:
    static constexpr DWORD kScan = 0xF0072300;
    ScannerDriver(std::string name, uint64_t scans, const terminal::CountSetting* store)
        : BasicDriver(std::move(name)), scans_(scans), store_(store) {}
    BOOL IOControl(DWORD, DWORD code, const BYTE*, DWORD inSize, BYTE* out, DWORD outSize, DWORD* actualOut) override {
        // Anything but the scan code with no input and exactly 4 output bytes is refused with
        // ERROR_INVALID_PARAMETER.
        if (code != kScan || inSize != 0 || !out || outSize != 4) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // The next count is saved before the in-memory count moves. If Save reports a failure, the
        // request fails and the count stays as it was. With no store, the count lives only in
        // memory.
        if (store_ && store_->Save(scans_ + 1)) return FALSE;
        ++scans_;
        // Writes the low 32 bits of the count, least significant byte first: 42 becomes 2A 00 00
        // 00.
        for (int i = 0; i < 4; ++i) out[i] = static_cast<BYTE>(scans_ >> (8 * i));
        if (actualOut) *actualOut = 4;
        return TRUE;
    }
    uint64_t scans() const { return scans_; }

private:
    uint64_t scans_;
    const terminal::CountSetting* store_;
};

// The value --status shows beside a label.
std::string StatusLine(const std::string& status, const std::string& label) {
    // The label must have two spaces before it and one after. The value starts after the run of
    // spaces and ends at the newline, or at the end of the text when there is none.
    size_t at = status.find("  " + label + " ");
    if (at == std::string::npos) return "(no line)";
    size_t value = status.find_first_not_of(' ', at + 2 + label.size());
    return status.substr(value, status.find('\n', value) - value);
}

// Scans(1) is "1 scan" and Scans(41) is "41 scans".
std::string Scans(uint64_t n) { return std::to_string(n) + (n == 1 ? " scan" : " scans"); }

terminal::DeviceTable WithScanner() {
    using Kind = terminal::SettingKind<terminal::CountSetting, ScannerDriver>;
    // Starts from the terminal's own rows, so the scanner is a fifth row added without changing
    // them.
    terminal::DeviceTable table = terminal::TerminalDevices();
    // The row gives the device name, the panel label, the help text, the state file's name and its
    // description. The help and panel checks below look for these strings.
    table.push_back({"SCN1:", "barcode scanner (SCN1:)", "the barcode scanner", "scan-count", "the count of scans",
                     std::make_shared<Kind>(Kind::Recipe{
                         [](const terminal::DeviceSpec& spec, uint64_t scans, const terminal::CountSetting* store) {
                             // Builds the driver from the row's device name, the count loaded from
                             // the state file, and the store it saves to.
                             return std::make_unique<ScannerDriver>(spec.name, scans, store);
                         },
                         [](const uint64_t& n, const terminal::ShowContext&) { return std::vector<std::string>{Scans(n)}; },
                         [](const ScannerDriver& d) { return d.scans(); }})});
    return table;
}

// A program of the terminal's kind: open the scanner, one request, close.
DWORD ScanOnce() {
    // The handle is not checked. When the device is absent, DeviceIoControl fails and ScanOnce
    // returns 0.
    HANDLE h = CreateFileW(u"SCN1:", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    BYTE code[4] = {};
    DWORD returned = 0;
    BOOL ok = DeviceIoControl(h, ScannerDriver::kScan, nullptr, 0, code, sizeof code, &returned, nullptr);
    CloseHandle(h);
    // Reassembles the little-endian bytes the driver wrote, or returns 0 when the request was
    // refused.
    return ok ? DWORD(code[0]) | DWORD(code[1]) << 8 | DWORD(code[2]) << 16 | DWORD(code[3]) << 24 : 0;
}

class DeviceTableTest : public ::testing::Test {
protected:
    // Each test gets a freshly reset kernel with this test's recorder attached. The state folder
    // is a temporary directory.
    DeviceTableTest() : kernel(ce::Process::Reset().kernel) {
        config.stateDir = state.path();
        kernel.transcript.Attach(recorder);
    }
    // Resets again on teardown so the next test does not see this one's devices.
    ~DeviceTableTest() override { ce::Process::Reset(); }

    std::string Panel(const terminal::Terminal& t) const {
        std::string text;
        for (const auto& row : t.Rows()) text += row.label + " | " + row.value + "\n";
        return text;
    }

    TempDir state;
    terminal::SimConfig config;
    ce::Kernel& kernel;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(DeviceTableTest, AFifthDevicePowersOnShowsAndAnswersAProgram) {
    // The state file holds 41 before power-on, so the first scan returns 41 + 1 = 42.
    WriteFile(state / "scan-count", "41\n");
    terminal::Terminal device(config, WithScanner());
    ASSERT_EQ(device.PowerOn(), std::nullopt);
    EXPECT_NE(Panel(device).find("barcode scanner (SCN1:) | 41 scans\n"), std::string::npos) << Panel(device);

    EXPECT_EQ(ScanOnce(), 42u);
    EXPECT_TRUE(MatchesSequence(Only(recorder->events, {ev::DeviceIoControl}),
                                {Expect(ev::DeviceIoControl).Text("device", u"SCN1:").Num("code", ScannerDriver::kScan).Num("result", 1)}));
    EXPECT_NE(Panel(device).find("barcode scanner (SCN1:) | 42 scans\n"), std::string::npos) << Panel(device);
    EXPECT_EQ(ReadFile(state / "scan-count"), "42\n");

    std::string status = terminal::ReadStatus(config, device.table()).Text();
    EXPECT_EQ(StatusLine(status, "barcode scanner (SCN1:)"), "42 scans") << status;
    // A row this test never touched still reports its factory setting.
    EXPECT_EQ(StatusLine(status, "GPRS modem (GPR1:)"), "off (factory setting)") << status;
}

TEST_F(DeviceTableTest, TheOptionsAndHelpKnowTheFifthDevice) {
    terminal::DeviceTable table = WithScanner();
    // A successful parse is alternative 0, a pair whose first member is the device. A string in
    // alternative 1 is the reason for refusing.
    auto refusal = terminal::SimConfig::ParseRefusal("SCN1:0xF0072300", table);
    ASSERT_EQ(refusal.index(), 0u) << std::get<1>(refusal);
    EXPECT_EQ(std::get<0>(refusal).first, "SCN1:");
    EXPECT_TRUE(std::holds_alternative<std::string>(terminal::SimConfig::ParseRefusal("SCN1:", terminal::TerminalDevices())))
        << "the terminal's own table has no scanner";
    std::string help = terminal::RunnerHelp(table, terminal::TerminalPrograms());
    EXPECT_NE(help.find("SCN1: (the barcode scanner)"), std::string::npos) << help;
    EXPECT_NE(help.find("scan-count"), std::string::npos) << help;
}

TEST_F(DeviceTableTest, AnAbsentOrDamagedFifthDeviceIsTreatedAsAnyOther) {
    // Absent: no state file is written in this test, so the panel shows a count of 0, and the
    // program's scan fails.
    config.absent.insert("SCN1:");
    terminal::Terminal absent(config, WithScanner());
    ASSERT_EQ(absent.PowerOn(), std::nullopt);
    EXPECT_EQ(ScanOnce(), 0u);
    EXPECT_NE(Panel(absent).find("barcode scanner (SCN1:) | 0 scans (absent)\n"), std::string::npos) << Panel(absent);

    // "many" is not a count, so PowerOn returns an error naming the damaged file, and the status
    // reports damage too.
    WriteFile(state / "scan-count", "many\n");
    terminal::Terminal damaged(config, WithScanner());
    auto error = damaged.PowerOn();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("scan-count is damaged"), std::string::npos) << *error;
    EXPECT_TRUE(terminal::ReadStatus(config, damaged.table()).damaged);
}

}  // namespace
}  // namespace test
