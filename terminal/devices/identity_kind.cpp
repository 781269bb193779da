/*
 * Makes identity devices from the device-ID store. Load reads and checks the stored ID without
 * writing, and returns a maker that does any storing later. Status only reads, and Detached makes
 * a device with no store behind it. Each IdentityDevice owns its store and an IdentityDriver that
 * is given the store's raw pointer.
 */
#include "devices/identity_kind.h"

#include <cstdio>

#include "device_text.h"
#include "drivers/identity_driver.h"
#include "sim_config.h"
#include "text/excerpt.h"

namespace terminal {

namespace {

class IdentityDevice : public Device {
public:
    // `store_` is declared before `driver_`, so it is initialised first and the driver receives a
    // live pointer; reordering the members would hand it a null one.
    IdentityDevice(const DeviceSpec& spec, DeviceIdBytes id, std::shared_ptr<DeviceIdStore> store)
        : store_(std::move(store)), driver_(spec.name, id, store_.get()) {}
    ce::StreamDriver* driver() override { return &driver_; }
    std::vector<std::string> Show(const ShowContext& context) const override {
        return {IdText(driver_.id(), context.codePage), IdHex(driver_.id())};
    }
    std::string Setting(const ShowContext& context) const override { return IdString(driver_.id(), context.codePage); }

private:
    std::shared_ptr<DeviceIdStore> store_;  // null: nothing persists
    IdentityDriver driver_;
};

std::unique_ptr<Device> Made(const DeviceSpec& spec, DeviceIdBytes id, std::shared_ptr<DeviceIdStore> store) {
    return std::make_unique<IdentityDevice>(spec, id, std::move(store));
}

}  // namespace

std::variant<DeviceMaker, std::string> IdentityKind::Load(const DeviceSpec& spec, const StateDir& dir,
                                                          const SimConfig& config) const {
    auto store = std::make_shared<DeviceIdStore>(dir, spec.file);
    // An ID the run brings replaces whatever is there, damaged or not, as long
    // as it is a file the store may replace.
    if (config.deviceId) {
        // The replaceability check happens now, but the save is deferred to the maker, so a run
        // that fails earlier overwrites nothing.
        if (auto error = store->CheckReplaceable()) return *error;
        DeviceIdBytes id = *config.deviceId;
        // The maker captures `spec` by reference, so the table row must outlive it.
        return DeviceMaker([&spec, store, id]() -> std::variant<std::unique_ptr<Device>, std::string> {
            if (auto error = store->Save(id)) return *error;
            return Made(spec, id, store);
        });
    }
    // The stored ID is read only to check it; its value is dropped, and the maker loads it again.
    auto stored = store->Stored();
    if (auto* error = std::get_if<std::string>(&stored)) return *error;
    return DeviceMaker([&spec, &dir, store]() -> std::variant<std::unique_ptr<Device>, std::string> {
        bool created = false;
        auto loaded = store->Load(&created);
        if (auto* error = std::get_if<std::string>(&loaded)) return *error;
        // `created` means the store had no ID and wrote the factory one, which is noted on
        // standard error.
        if (created)
            std::fprintf(stderr, "terminal-sim: no device ID stored in %s yet: the terminal starts with the factory ID \"%s\"\n",
                         ce::text::Excerpt(dir.path()).c_str(), reinterpret_cast<const char*>(DeviceIdStore::Factory().data()));
        return Made(spec, std::get<DeviceIdBytes>(loaded), store);
    });
}

std::variant<std::vector<std::string>, std::string> IdentityKind::Status(const DeviceSpec& spec, const StateDir& dir,
                                                                         const ShowContext& context) const {
    auto stored = DeviceIdStore(dir, spec.file).Stored();
    if (auto* error = std::get_if<std::string>(&stored)) return *error;
    const auto& kept = std::get<std::optional<DeviceIdBytes>>(stored);
    // With no stored ID, the factory ID is shown and marked as the factory setting.
    DeviceIdBytes id = kept.value_or(DeviceIdStore::Factory());
    return std::vector<std::string>{IdText(id, context.codePage) + " in code page " + std::to_string(context.codePage) +
                                        (kept ? "" : " (factory setting)"),
                                    IdHex(id)};
}

std::unique_ptr<Device> IdentityKind::Detached(const DeviceSpec& spec, std::optional<std::string_view> content) const {
    // Content that fails to parse falls back to the factory ID, the same as no content.
    std::optional<DeviceIdBytes> id = content ? ParseDeviceId(*content) : std::nullopt;
    return Made(spec, id.value_or(DeviceIdStore::Factory()), nullptr);
}

}  // namespace terminal
