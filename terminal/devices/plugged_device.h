// A device as a run has it: there and answering, refusing (every request, or
// some control codes), or absent; plugged into the kernel accordingly.
#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "devices/device.h"
#include "kernel/kernel.h"

namespace terminal {

struct SimConfig;

struct Presence {
    bool absent = false;
    std::optional<std::set<DWORD>> refused;  // empty: every request

    static Presence Of(const SimConfig& config, const std::string& name);
    // How the panel and --status mark it: " (absent)", " (refuses requests)",
    // " (refuses 0xF0072120)", or nothing.
    std::string Mark() const;
};

class PluggedDevice {
public:
    PluggedDevice(const DeviceSpec& spec, std::unique_ptr<Device> device, Presence presence);
    ~PluggedDevice();

    // Registers the device with the kernel under its name, a stream driver
    // ("FIO1:" is prefix FIO, index 1) or the HAL: not at all when absent,
    // behind a refusal when refusing.
    void PlugInto(ce::Kernel& kernel);

    const DeviceSpec& spec() const { return spec_; }
    Device& device() const { return *device_; }
    const Presence& presence() const { return presence_; }

private:
    const DeviceSpec& spec_;
    std::unique_ptr<Device> device_;
    Presence presence_;
    std::unique_ptr<ce::StreamDriver> refusingDriver_;
    std::unique_ptr<ce::Hal> refusingHal_;
};

}  // namespace terminal
