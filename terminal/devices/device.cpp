/*
 * Finds a device row by exact name with a linear scan, returning the first match.
 */
#include "devices/device.h"

namespace terminal {

const DeviceSpec* FindDevice(const DeviceTable& table, std::string_view name) {
    for (const auto& spec : table)
        if (spec.name == name) return &spec;
    return nullptr;
}

}  // namespace terminal
