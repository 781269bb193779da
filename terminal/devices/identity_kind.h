// The identity device's kind: its 64-byte ID in the file "device-id". A new
// terminal's factory ID is stored at once, so every run reads the same one;
// --device-id stores another before the program starts.
#pragma once
#include "devices/device.h"

namespace terminal {

class IdentityKind : public DeviceKind {
public:
    std::variant<DeviceMaker, std::string> Load(const DeviceSpec& spec, const StateDir& dir,
                                                const SimConfig& config) const override;
    std::variant<std::vector<std::string>, std::string> Status(const DeviceSpec& spec, const StateDir& dir,
                                                               const ShowContext& context) const override;
    std::unique_ptr<Device> Detached(const DeviceSpec& spec, std::optional<std::string_view> content) const override;
};

}  // namespace terminal
