// The terminal's devices as data: one row per device (its name, label,
// state file, and a kind that says how its setting is read, written and
// shown and how its driver is made). Everything that goes device by device
// (powering the terminal on, --status, the panel, --help, the options that
// name devices, the tests) walks a table of these rows, so a new device is a
// driver and a row.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kernel/hal.h"
#include "kernel/stream_driver.h"
#include "state/state_dir.h"

namespace terminal {

struct SimConfig;

// What showing a device depends on: the ID's text is in the code page.
struct ShowContext {
    unsigned codePage = 936;
};

// A device of a running terminal: what the kernel is given (a stream driver
// or the HAL), and how it shows in the panel.
class Device {
public:
    virtual ~Device() = default;
    virtual ce::StreamDriver* driver() { return nullptr; }
    virtual ce::Hal* hal() { return nullptr; }
    // The panel's values as the device is now, one a line: the first beside
    // the device's label, the others under it.
    virtual std::vector<std::string> Show(const ShowContext& context) const = 0;
    // The setting as it is now, in the words of its state file ("on", "80";
    // the ID as its text in the code page), for a script's checks.
    virtual std::string Setting(const ShowContext& context) const = 0;
};

// Makes a device whose state was found sound. It may store (a new
// terminal's device ID), and so fail.
using DeviceMaker = std::function<std::variant<std::unique_ptr<Device>, std::string>()>;

struct DeviceSpec;

// How one kind of device keeps its setting and is made.
class DeviceKind {
public:
    virtual ~DeviceKind() = default;
    // Reads and checks the device's state file, writing nothing: how to make
    // the device for this run, or why the file can't be used.
    virtual std::variant<DeviceMaker, std::string> Load(const DeviceSpec& spec, const StateDir& dir,
                                                        const SimConfig& config) const = 0;
    // What the state file holds, for --status: the values, one a line; or
    // why the file can't be used. Writes nothing.
    virtual std::variant<std::vector<std::string>, std::string> Status(const DeviceSpec& spec, const StateDir& dir,
                                                                       const ShowContext& context) const = 0;
    // The device with nothing stored behind it, as if its file held
    // `content` (none: a new terminal's setting). For tests.
    virtual std::unique_ptr<Device> Detached(const DeviceSpec& spec, std::optional<std::string_view> content) const = 0;
};

// One row of the table.
struct DeviceSpec {
    std::string name;   // the kernel's and the options' name: a stream driver's "GPR1:", or "HAL"
    std::string label;  // beside its values in the panel and --status: "GPRS modem (GPR1:)"
    std::string role;   // what it is, in --help: "the GPRS modem's power"
    std::string file;   // its file in the state folder
    std::string keeps;  // what the file keeps, in --help: "the modem's power (\"on\" or \"off\")"
    std::shared_ptr<const DeviceKind> kind;
};

using DeviceTable = std::vector<DeviceSpec>;

// The row of that name, or none.
const DeviceSpec* FindDevice(const DeviceTable& table, std::string_view name);

}  // namespace terminal
