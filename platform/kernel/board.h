// The board's own code: the drivers and the HAL that the OEM brings up at
// start-up. The kernel keeps it for the life of the terminal, so that every
// driver it has registered outlives its registration.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ce {

class Board {
public:
    virtual ~Board() = default;
    // A device's setting as the board names it ("gprs-power") and as its
    // state file holds it ("on"); nothing for a name it does not have.
    virtual std::optional<std::string> Setting(std::string_view name) const { return std::nullopt; }
};

}  // namespace ce
