// The screen under Wine as pictures: DIR/001.png, DIR/002.png, ... one for
// each time the program is idle (when its dialog appears and after each
// action of the script), for --screenshot DIR.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace terminal::wine {

class Screenshots {
public:
    explicit Screenshots(std::string folder) : folder_(std::move(folder)) {}

    // From the agent's "WIDTH HEIGHT HEX" (rows top down, blue, green and red
    // a pixel): the next picture written, or why it could not be.
    std::optional<std::string> Take(std::string_view width, std::string_view height, std::string_view hex);

private:
    std::string folder_;
    int next_ = 1;
};

// Writes rows of 8-bit RGB pixels, top down, as a PNG file.
std::optional<std::string> WritePng(const std::string& path, int width, int height, const std::string& rgb);

}  // namespace terminal::wine
