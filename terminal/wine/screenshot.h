// The screen under Wine as pictures: DIR/001.png, DIR/002.png, ... one for
// each time the program is idle (when its dialog appears and after each
// action of the script), for --screenshot DIR.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "paint/png_file.h"

namespace terminal::wine {

class Screenshots {
public:
    explicit Screenshots(std::string folder) : pictures_(std::move(folder)) {}

    // From the agent's "WIDTH HEIGHT HEX" (rows top down, blue, green and red
    // a pixel): the next picture written, or why it could not be.
    std::optional<std::string> Take(std::string_view width, std::string_view height, std::string_view hex);

private:
    ce::paint::PictureFolder pictures_;
};

}  // namespace terminal::wine
