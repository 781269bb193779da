// The simulated handheld: its devices, made from a table of rows as a run
// asks (present, refusing or absent) from the state folder, and plugged
// into the platform's device manager and kernel.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "device_text.h"
#include "devices/device.h"
#include "devices/plugged_device.h"
#include "devices/terminal_devices.h"
#include "kernel/board.h"
#include "sim_config.h"
#include "state/state_dir.h"

namespace terminal {

// Reads and checks every device's state file, and only then makes the
// devices, storing what the run asks to store (config.deviceId, or the
// factory ID of a new terminal): nothing changes unless the whole state can
// be used. The devices in the table's order, or why not.
std::variant<std::vector<std::unique_ptr<Device>>, std::string> LoadDevices(const DeviceTable& table,
                                                                            const SimConfig& config,
                                                                            const StateDir& state);

// The board the kernel keeps for the life of the terminal.
class Terminal : public ce::Board {
public:
    explicit Terminal(SimConfig config, DeviceTable table = TerminalDevices());
    ~Terminal() override;

    // Loads the persisted state and plugs the devices into the running
    // kernel. The reason when the state can't be used.
    std::optional<std::string> PowerOn();

    const SimConfig& config() const { return config_; }
    const StateDir& state() const { return state_; }
    const DeviceTable& table() const { return table_; }
    // A device of the powered-on terminal, by its name.
    Device* Find(std::string_view name) const;

    // The devices as they are now, for the interactive screen's panel.
    std::vector<DeviceRow> Rows() const;
    // A device's setting by its state file's name ("gprs-power").
    std::optional<std::string> Setting(std::string_view name) const override;
    // Every device's setting, by its state file's name, in the table's order.
    std::vector<std::pair<std::string, std::string>> Settings() const;

private:
    SimConfig config_;
    DeviceTable table_;  // the devices refer to their rows
    StateDir state_;
    std::vector<std::unique_ptr<PluggedDevice>> devices_;
};

}  // namespace terminal
