// A device ID as a person gives it, on the command line or from the runner:
// as text in the terminal's code page, or as hex bytes; zero-filled to the
// 64 bytes the identity driver holds.
#pragma once
#include <string>
#include <variant>

#include "state/device_id_store.h"

namespace terminal {

// The bytes of an ID given as hex digits ("41424300"), zero-filled to 64;
// why not otherwise, in words that follow the name of what gave it.
std::variant<DeviceIdBytes, std::string> DeviceIdFromHex(const std::string& hex);
// The bytes of an ID given as text, encoded in the code page, zero-filled to 64.
std::variant<DeviceIdBytes, std::string> DeviceIdFromText(const std::string& utf8, unsigned codePage);

}  // namespace terminal
