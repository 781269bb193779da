/*
 * Turns the agent's hex dump of the screen into the next numbered picture in the folder.
 */
#include "wine/screenshot.h"

#include <utility>

#include "bridge/wire.h"

namespace terminal::wine {

std::optional<std::string> Screenshots::Take(std::string_view width, std::string_view height, std::string_view hex) {
    auto w = ce::bridge::Number(width), h = ce::bridge::Number(height);
    auto bgr = ce::bridge::Unhex(hex);
    // Each side must be 1 to 4096, and the bytes must be exactly three per pixel: 2 by 1 needs 6.
    if (!w || !h || *w <= 0 || *h <= 0 || *w > 4096 || *h > 4096 || !bgr ||
        bgr->size() != static_cast<size_t>(*w) * static_cast<size_t>(*h) * 3)
        return std::string("the screen could not be read");
    std::string rgb(bgr->begin(), bgr->end());
    // Swapping the first and third byte of each pixel turns blue-green-red into red-green-blue.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) std::swap(rgb[i], rgb[i + 2]);
    return pictures_.Write(static_cast<int>(*w), static_cast<int>(*h), rgb);
}

}  // namespace terminal::wine
