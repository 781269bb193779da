// A script as this terminal reads it: every line well formed, and every
// expect-state naming a setting the terminal has.
#pragma once
#include <optional>
#include <string_view>

#include "devices/device.h"
#include "devices/terminal_devices.h"
#include "wm/script.h"

namespace terminal {

std::optional<ce::ScriptError> CheckTerminalScript(std::string_view text, const DeviceTable& table = TerminalDevices());

}  // namespace terminal
