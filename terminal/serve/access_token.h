// The secret every URL of the server lives under, so that another user of
// the machine cannot drive its terminals: 128 bits from the kernel's random
// source, in the characters a URL path takes as they are.
#pragma once
#include <optional>
#include <string>

namespace terminal::serve {

// 22 characters of base64url; nothing when the kernel gives no randomness.
std::optional<std::string> NewAccessToken();

}  // namespace terminal::serve
