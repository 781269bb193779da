/*
 * Gathers each device's stored setting as text by loading its kind against the state directory and
 * making the device, and packs the panel rows and these settings into the JSON the page reads.
 */
#include "hardware_json.h"

#include "devices/identity_kind.h"
#include "devices/terminal_devices.h"
#include "state/device_id_store.h"
#include "state/state_dir.h"

namespace terminal {

nlohmann::json HardwareJson(const std::vector<DeviceRow>& rows, const Settings& settings) {
    // Both keys are present even when rows or settings are empty.
    nlohmann::json out = {{"rows", nlohmann::json::array()}, {"settings", nlohmann::json::object()}};
    for (const auto& row : rows) out["rows"].push_back({row.label, row.value});
    for (const auto& [name, value] : settings) out["settings"][name] = value;
    return out;
}

Settings StoredSettings(const SimConfig& config) {
    StateDir state(config.StatePath());
    ShowContext context{config.codePage};
    Settings settings;
    for (const DeviceSpec& spec : TerminalDevices()) {
        if (dynamic_cast<const IdentityKind*>(spec.kind.get())) {
            // The identity's maker stores a new terminal's ID: read the file alone.
            auto stored = DeviceIdStore(state, spec.file).Stored();
            if (auto* id = std::get_if<std::optional<DeviceIdBytes>>(&stored))
                settings.emplace_back(spec.file, IdString(id->value_or(DeviceIdStore::Factory()), config.codePage));
            continue;
        }
        // A failed Load or a failed maker leaves that device out of the settings rather than
        // failing the call.
        auto loaded = spec.kind->Load(spec, state, config);
        if (auto* maker = std::get_if<DeviceMaker>(&loaded)) {
            auto made = (*maker)();
            if (auto* device = std::get_if<std::unique_ptr<Device>>(&made)) settings.emplace_back(spec.file, (*device)->Setting(context));
        }
    }
    return settings;
}

}  // namespace terminal
