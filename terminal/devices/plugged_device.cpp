/*
 * Builds a device's Presence from the configuration's absent set and refusal map. PluggedDevice
 * then gives the kernel the device's HAL, or registers its stream driver, wrapping either in a
 * refusing wrapper when the device refuses. PluggedDevice owns that wrapper.
 */
#include "devices/plugged_device.h"

#include "drivers/refusing_driver.h"
#include "hal/refusing_hal.h"
#include "sim_config.h"

namespace terminal {

Presence Presence::Of(const SimConfig& config, const std::string& name) {
    Presence p;
    p.absent = config.absent.count(name) > 0;
    if (auto refused = config.refusing.find(name); refused != config.refusing.end()) p.refused = refused->second;
    return p;
}

std::string Presence::Mark() const {
    // Absent takes precedence over any refusal; for codes {a, b}, the mark is " (refuses A, B)",
    // with each code in CodeText's form.
    if (absent) return " (absent)";
    if (!refused) return "";
    if (refused->empty()) return " (refuses requests)";
    std::string codes;
    for (DWORD c : *refused) codes += (codes.empty() ? "" : ", ") + SimConfig::CodeText(c);
    return " (refuses " + codes + ")";
}

PluggedDevice::PluggedDevice(const DeviceSpec& spec, std::unique_ptr<Device> device, Presence presence)
    : spec_(spec), device_(std::move(device)), presence_(std::move(presence)) {}

PluggedDevice::~PluggedDevice() = default;

void PluggedDevice::PlugInto(ce::Kernel& kernel) {
    if (presence_.absent) return;
    // A device with a HAL becomes the kernel's HAL and is never also registered as a stream
    // driver.
    if (ce::Hal* hal = device_->hal()) {
        if (presence_.refused) {
            // The wrapper lives in this object, so the PluggedDevice must outlive the kernel's use
            // of the pointer.
            refusingHal_ = std::make_unique<RefusingHal>(*hal, *presence_.refused);
            hal = refusingHal_.get();
        }
        kernel.hal = hal;
        return;
    }
    ce::StreamDriver* driver = device_->driver();
    if (!driver) return;
    if (presence_.refused) {
        refusingDriver_ = std::make_unique<RefusingDriver>(*driver, *presence_.refused);
        driver = refusingDriver_.get();
    }
    const std::string& name = spec_.name;
    // For "FIO1:", the prefix is "FIO" and the index is '1' - '0' = 1.
    kernel.devices.Register(name.substr(0, 3), name[3] - '0', driver);
}

}  // namespace terminal
