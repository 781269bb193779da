/*
 * Builds the simulated terminal's table of devices, each row pairing a device's names and texts
 * with a DeviceKind that makes its driver from the stored setting. The helpers wrap SettingKind
 * with a recipe of lambdas: one constructs the driver with the loaded value and its setting store,
 * one turns a value into the text shown, and one reads the driver's current value back. The table
 * is a function-local static, built on the first call and shared by every caller after.
 */
#include "devices/terminal_devices.h"

#include "device_text.h"
#include "devices/identity_kind.h"
#include "devices/setting_kind.h"
#include "drivers/backlight_driver.h"
#include "drivers/power_switch_driver.h"
#include "hal/terminal_hal.h"

namespace terminal {

namespace {

// A module's power switch: an on and an off request.
std::shared_ptr<DeviceKind> PowerSwitch(DWORD onCode, DWORD offCode) {
    using Kind = SettingKind<PowerSetting, PowerSwitchDriver>;
    // Each PowerSwitch call captures its own pair of codes, so the GPRS and WLAN rows get separate
    // kinds whose drivers answer only their own requests.
    return std::make_shared<Kind>(Kind::Recipe{
        [onCode, offCode](const DeviceSpec& spec, bool on, const PowerSetting* store) {
            return std::make_unique<PowerSwitchDriver>(spec.name, onCode, offCode, on, store);
        },
        [](const bool& on, const ShowContext&) { return std::vector<std::string>{OnOff(on)}; },
        [](const PowerSwitchDriver& d) { return d.on(); }});
}

std::shared_ptr<DeviceKind> Backlight() {
    using Kind = SettingKind<LevelSetting, BacklightDriver>;
    return std::make_shared<Kind>(Kind::Recipe{
        [](const DeviceSpec& spec, uint32_t level, const LevelSetting* store) {
            return std::make_unique<BacklightDriver>(spec.name, level, store);
        },
        [](const uint32_t& level, const ShowContext&) { return std::vector<std::string>{LevelText(level)}; },
        [](const BacklightDriver& d) { return d.level(); }});
}

// The HAL keeps no setting but the count of suspends, which a new terminal
// starts at 0 rather than at a factory setting.
std::shared_ptr<DeviceKind> Hal() {
    using Kind = SettingKind<CountSetting, TerminalHal>;
    return std::make_shared<Kind>(Kind::Recipe{
        [](const DeviceSpec&, uint64_t counted, const CountSetting* count) {
            return std::make_unique<TerminalHal>(count, counted);
        },
        [](const uint64_t& n, const ShowContext&) {
            // For n = 1 this reads "suspended 1 time at a program's exit"; any other count, 0
            // included, takes "times".
            return std::vector<std::string>{"suspended " + std::to_string(n) + (n == 1 ? " time" : " times") +
                                            " at a program's exit"};
        },
        [](const TerminalHal& hal) { return hal.counted(); },
        // The panel shows what the HAL is doing now, not the count.
        [](const TerminalHal& hal, const ShowContext&) {
            // While asleep this shows "suspended"; once awake after at least one suspend this run
            // it shows "suspended, woken"; before any suspend it shows "awake".
            return std::vector<std::string>{hal.asleep() ? "suspended" : hal.suspends() ? "suspended, woken" : "awake"};
        },
        false});
}

}  // namespace

const DeviceTable& TerminalDevices() {
    // The first column is the name each driver is made under, and the fourth names the setting's
    // state file, which script checks and the hardware JSON use as the setting's name.
    static const DeviceTable table = {
        {"FIO1:", "device ID (FIO1:)", "the identity driver", "device-id", "the device ID (64 bytes)",
         std::make_shared<IdentityKind>()},
        {"GPR1:", "GPRS modem (GPR1:)", "the GPRS modem's power", "gprs-power",
         "the modem's power (\"on\" or \"off\")", PowerSwitch(PowerSwitchDriver::kGprsPowerOn, PowerSwitchDriver::kGprsPowerOff)},
        {"BKL1:", "backlight (BKL1:)", "the backlight", "backlight-level", "the backlight level (0 to 4294967295)",
         Backlight()},
        {"SDH1:", "WLAN module (SDH1:)", "the WLAN module's power", "wlan-power",
         "the WLAN power (\"on\" or \"off\")", PowerSwitch(PowerSwitchDriver::kWlanPowerOn, PowerSwitchDriver::kWlanPowerOff)},
        {"HAL", "HAL", "the power-down request, 0x01013F00", "suspend-count", "the count of suspends",
         Hal()},
    };
    return table;
}

}  // namespace terminal
