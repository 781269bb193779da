/*
 * Implements Frame as one packed byte vector, three bytes a pixel, row after row. Every drawing
 * call is clipped to a rectangle that SetClip keeps within the frame. Fill writes runs directly,
 * while Point, the lines and anti-aliased text all go through Blend, which checks the clip per
 * pixel. Clipped narrows the clip for a scope and restores the saved one when it is destroyed.
 */
#include "paint/frame.h"

#include <algorithm>

namespace ce::paint {

Frame::Frame(int width, int height)
    : width_(width), height_(height), clip_{0, 0, width, height}, rgb_(static_cast<size_t>(width) * height * 3) {}

Rgb Frame::At(int x, int y) const {
    // Reads outside the frame give black instead of failing; At ignores the clip.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
    return Rgb{p[0], p[1], p[2]};
}

void Frame::SetClip(const RECT& clip) {
    clip_ = RECT{std::max<LONG>(0, clip.left), std::max<LONG>(0, clip.top), std::min<LONG>(width_, clip.right),
                 std::min<LONG>(height_, clip.bottom)};
}

Clipped::Clipped(Frame& frame, const RECT& r) : frame_(frame), saved_(frame.ClipRect()) {
    // The new clip is the intersection with the current one, so nested scopes only narrow it. An
    // empty intersection leaves right at or below left, and Inside then rejects every point.
    frame.SetClip(RECT{std::max(r.left, saved_.left), std::max(r.top, saved_.top), std::min(r.right, saved_.right),
                       std::min(r.bottom, saved_.bottom)});
}

bool Frame::Inside(int x, int y) const { return x >= clip_.left && x < clip_.right && y >= clip_.top && y < clip_.bottom; }

void Frame::Fill(const RECT& r, Rgb colour) {
    LONG left = std::max(r.left, clip_.left), right = std::min(r.right, clip_.right);
    if (left >= right) return;
    for (LONG y = std::max(r.top, clip_.top); y < std::min(r.bottom, clip_.bottom); ++y) {
        uint8_t* p = &rgb_[(static_cast<size_t>(y) * width_ + left) * 3];
        for (LONG x = left; x < right; ++x, p += 3) p[0] = colour.r, p[1] = colour.g, p[2] = colour.b;
    }
}

void Frame::Blend(int x, int y, Rgb colour, uint8_t coverage) {
    if (!Inside(x, y) || coverage == 0) return;
    uint8_t* p = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
    auto mix = [coverage](uint8_t under, uint8_t over) {
        // A rounded linear mix: coverage 128 of white over black gives (255 * 128 + 127) / 255 =
        // 128.
        return static_cast<uint8_t>((over * coverage + under * (255 - coverage) + 127) / 255);
    };
    p[0] = mix(p[0], colour.r);
    p[1] = mix(p[1], colour.g);
    p[2] = mix(p[2], colour.b);
}

void Frame::HLine(int x0, int x1, int y, Rgb colour) {
    for (int x = x0; x < x1; ++x) Point(x, y, colour);
}

void Frame::VLine(int x, int y0, int y1, Rgb colour) {
    for (int y = y0; y < y1; ++y) Point(x, y, colour);
}

RECT Offset(const RECT& r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
RECT Inset(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

}  // namespace ce::paint
