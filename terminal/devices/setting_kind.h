// The kind of device whose driver holds one setting that a state file keeps
// (a module's power, the backlight's level, the HAL's count of suspends):
// the file is read with the setting's codec, the driver made from the value
// and a store for its changes, and both shown by the row's own functions.
#pragma once
#include <type_traits>

#include "devices/device.h"
#include "state/device_settings.h"

namespace terminal {

// Store: a Setting<T> made from (folder, file name), with its Codec(); Driver: a stream driver or a HAL.
template <typename Store, typename Driver>
class SettingKind : public DeviceKind {
public:
    using Value = typename Store::Value;
    struct Recipe {
        // The driver for a value, storing its changes in `store` (null: nowhere).
        std::function<std::unique_ptr<Driver>(const DeviceSpec& spec, Value value, const Store* store)> make;
        // --status's values for a stored setting, or the one a new terminal has.
        std::function<std::vector<std::string>(const Value& value, const ShowContext& context)> showStored;
        // The driver's setting now, as its file keeps it.
        std::function<Value(const Driver& driver)> current;
        // The panel's values for the driver as it is now; none: its current
        // setting shown as --status shows a stored one.
        std::function<std::vector<std::string>(const Driver& driver, const ShowContext& context)> showLive = nullptr;
        // --status marks the value a new terminal has as the factory setting.
        bool markFactory = true;
    };

    explicit SettingKind(Recipe recipe) : recipe_(std::move(recipe)) {}

    std::variant<DeviceMaker, std::string> Load(const DeviceSpec& spec, const StateDir& dir,
                                                const SimConfig&) const override {
        auto store = std::make_shared<Store>(dir, spec.file);
        auto loaded = store->Load();
        if (auto* error = std::get_if<std::string>(&loaded)) return *error;
        Value value = std::get<Value>(loaded);
        return DeviceMaker([this, &spec, store, value]() -> std::variant<std::unique_ptr<Device>, std::string> {
            return std::make_unique<Made>(*this, spec, store, value);
        });
    }

    std::variant<std::vector<std::string>, std::string> Status(const DeviceSpec& spec, const StateDir& dir,
                                                               const ShowContext& context) const override {
        auto stored = Store(dir, spec.file).Stored();
        if (auto* error = std::get_if<std::string>(&stored)) return *error;
        const auto& kept = std::get<std::optional<Value>>(stored);
        auto values = recipe_.showStored(kept.value_or(Store::Codec().factory), context);
        if (!kept && recipe_.markFactory && !values.empty()) values[0] += " (factory setting)";
        return values;
    }

    std::unique_ptr<Device> Detached(const DeviceSpec& spec, std::optional<std::string_view> content) const override {
        std::optional<Value> value = content ? Store::Codec().parse(*content) : std::nullopt;
        return std::make_unique<Made>(*this, spec, nullptr, value.value_or(Store::Codec().factory));
    }

private:
    class Made : public Device {
    public:
        Made(const SettingKind& kind, const DeviceSpec& spec, std::shared_ptr<Store> store, Value value)
            : kind_(kind), store_(std::move(store)), driver_(kind.recipe_.make(spec, value, store_.get())) {}
        ce::StreamDriver* driver() override {
            if constexpr (std::is_base_of_v<ce::StreamDriver, Driver>) return driver_.get();
            return nullptr;
        }
        ce::Hal* hal() override {
            if constexpr (std::is_base_of_v<ce::Hal, Driver>) return driver_.get();
            return nullptr;
        }
        std::vector<std::string> Show(const ShowContext& context) const override {
            const Recipe& r = kind_.recipe_;
            return r.showLive ? r.showLive(*driver_, context) : r.showStored(r.current(*driver_), context);
        }
        std::string Setting(const ShowContext&) const override {
            return Store::Codec().format(kind_.recipe_.current(*driver_));
        }

    private:
        const SettingKind& kind_;
        std::shared_ptr<Store> store_;  // null: nothing persists
        std::unique_ptr<Driver> driver_;
    };

    Recipe recipe_;
};

}  // namespace terminal
