/*
 * Builds the simulated terminal's devices from a device table, a SimConfig and a StateDir, and
 * answers questions about them. PowerOn sets the ANSI code page and the fault plan in the kernel,
 * then LoadDevices loads every device in two passes, and each device is plugged into the kernel
 * together with its presence. Find, Rows, Setting and Settings read only the plugged devices, so
 * before PowerOn succeeds they find none.
 */
#include "terminal.h"

#include "events.h"
#include "kernel/kernel.h"

namespace terminal {

std::variant<std::vector<std::unique_ptr<Device>>, std::string> LoadDevices(const DeviceTable& table,
                                                                            const SimConfig& config,
                                                                            const StateDir& state) {
    if (auto error = state.Ensure()) return "terminal state: " + *error;
    // Every spec's state is loaded into a maker first and only then are devices made, so a damaged
    // state file of any device stops the run before any device is built.
    std::vector<DeviceMaker> makers;
    for (const auto& spec : table) {
        auto loaded = spec.kind->Load(spec, state, config);
        if (auto* error = std::get_if<std::string>(&loaded)) return *error;
        makers.push_back(std::move(std::get<DeviceMaker>(loaded)));
    }
    std::vector<std::unique_ptr<Device>> devices;
    for (auto& make : makers) {
        auto made = make();
        if (auto* error = std::get_if<std::string>(&made)) return *error;
        devices.push_back(std::move(std::get<std::unique_ptr<Device>>(made)));
    }
    return devices;
}

Terminal::Terminal(SimConfig config, DeviceTable table)
    : config_(std::move(config)),
      table_(std::move(table)),
      // The program's stores count for the fault plan as its calls do.
      state_(config_.StatePath(), [] { return ce::Kernel::Get().Trip("Store"); }) {
    DeclareEvents();
}

Terminal::~Terminal() = default;

std::optional<std::string> Terminal::PowerOn() {
    ce::Kernel& kernel = ce::Kernel::Get();
    if (!kernel.codePages.SetAnsi(config_.codePage))
        return "code page " + std::to_string(config_.codePage) + " is not supported on this host";
    // Set before the devices load, so that any store made while loading already counts against the
    // fault plan through the state folder's Trip("Store") hook.
    for (const auto& [call, n] : config_.failCalls) kernel.faults.FailCall(call, n);
    if (config_.failFrameworkStartup) kernel.faults.FailFrameworkStartup();

    auto loaded = LoadDevices(table_, config_, state_);
    if (auto* error = std::get_if<std::string>(&loaded)) return *error;
    auto& made = std::get<std::vector<std::unique_ptr<Device>>>(loaded);
    // made[i] belongs to table_[i] because LoadDevices adds one device per spec, in table order.
    for (size_t i = 0; i < table_.size(); ++i) {
        devices_.push_back(std::make_unique<PluggedDevice>(table_[i], std::move(made[i]),
                                                           Presence::Of(config_, table_[i].name)));
        devices_.back()->PlugInto(kernel);
    }
    return std::nullopt;
}

Device* Terminal::Find(std::string_view name) const {
    for (const auto& plugged : devices_)
        if (plugged->spec().name == name) return &plugged->device();
    return nullptr;
}

std::vector<DeviceRow> Terminal::Rows() const {
    ShowContext context{config_.codePage};
    std::vector<DeviceRow> rows;
    for (const auto& plugged : devices_) {
        std::vector<std::string> values = plugged->device().Show(context);
        // A device that shows nothing still gets one row to carry its label and presence mark.
        if (values.empty()) values.emplace_back();
        values[0] += plugged->presence().Mark();
        // Only a device's first row carries its label: a device showing two values gives {label,
        // v0 plus mark} and {"", v1}.
        for (size_t i = 0; i < values.size(); ++i) rows.push_back({i == 0 ? plugged->spec().label : "", values[i]});
    }
    return rows;
}

std::optional<std::string> Terminal::Setting(std::string_view name) const {
    // Matched on the spec's file name, not the device name; nothing comes back when no device uses
    // that file.
    for (const auto& plugged : devices_)
        if (plugged->spec().file == name) return plugged->device().Setting(ShowContext{config_.codePage});
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> Terminal::Settings() const {
    std::vector<std::pair<std::string, std::string>> settings;
    for (const auto& plugged : devices_)
        settings.emplace_back(plugged->spec().file, plugged->device().Setting(ShowContext{config_.codePage}));
    return settings;
}

}  // namespace terminal
