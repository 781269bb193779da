// One image of an icon (an RT_ICON resource) as pixels: the device-
// independent bitmap a .res holds (1, 4, 8, 24 or 32 bits a pixel, its
// height doubled for the AND mask under it), rows top down.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace ce::res {

struct IconPixels {
    int width = 0, height = 0;
    // Red, green, blue and alpha a pixel (alpha 0 where the mask leaves the
    // background, 255 where the picture covers it, or the image's own).
    std::vector<uint8_t> rgba;
};

// Nothing for data that is not such a bitmap (a PNG-compressed image, a
// header that claims more than the data holds).
std::optional<IconPixels> DecodeIconImage(const std::vector<uint8_t>& data);

}  // namespace ce::res
