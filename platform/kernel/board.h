// The board's own code: the drivers and the HAL that the OEM brings up at
// start-up. The kernel keeps it for the life of the terminal, so that every
// driver it has registered outlives its registration.
#pragma once

namespace ce {

class Board {
public:
    virtual ~Board() = default;
};

}  // namespace ce
