// The terminal's hardware as a browser page shows it: the panel's rows
// (what --status and the screen's panel say) and each device's setting by
// its state file's name ("gprs-power": "on"), from which the page lights
// the radios and sets the screen's brightness.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "device_text.h"
#include "sim_config.h"

namespace terminal {

using Settings = std::vector<std::pair<std::string, std::string>>;

nlohmann::json HardwareJson(const std::vector<DeviceRow>& rows, const Settings& settings);

// Each device's setting as its state file holds it, as the next program
// will find it, writing nothing there (no program is running); a file that
// can't be used has none.
Settings StoredSettings(const SimConfig& config);

}  // namespace terminal
