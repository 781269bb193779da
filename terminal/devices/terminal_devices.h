// The simulated terminal's devices, one row each: the identity driver, the
// GPRS modem's and the WLAN module's power switches, the backlight and the
// HAL. A new device is a driver and a row here.
#pragma once
#include "devices/device.h"

namespace terminal {

const DeviceTable& TerminalDevices();

}  // namespace terminal
