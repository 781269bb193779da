/*
 * Draws the message box's four icons into a Frame. Each icon is a list of back-to-front layers,
 * each a shape in the unit square with its colour, and every layer is rasterised over a 32 x 32
 * cell. DrawLayers samples each pixel at 4 x 4 points and turns the share of points inside the
 * shape into a coverage from 0 to 255. It then blends the layer's colour at that coverage, so
 * edges come out smoothed and later layers paint over earlier ones. DrawBoxIcon picks the layers
 * from the icon bits of the type and draws nothing for other values.
 */
#include "paint/box_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ce::paint {

namespace {

constexpr int kSize = 32;
constexpr int kSamples = 4;  // a pixel's coverage from 4 x 4 points

// A picture as layers, back to front: each a shape (inside at a point of the
// unit square?) and its colour.
struct Layer {
    std::function<bool(double, double)> inside;
    Rgb colour;
};

void DrawLayers(Frame& frame, int x0, int y0, const std::vector<Layer>& layers) {
    for (const Layer& layer : layers)
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                int hits = 0;
                // Sample points sit at the centres of a 4 x 4 grid inside the pixel. For example,
                // with 10 of 16 inside, the coverage is 10 * 255 / 16 = 159.
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        hits += layer.inside((x + (sx + 0.5) / kSamples) / kSize, (y + (sy + 0.5) / kSamples) / kSize);
                frame.Blend(x0 + x, y0 + y, layer.colour, static_cast<uint8_t>(hits * 255 / (kSamples * kSamples)));
            }
}

bool Disc(double x, double y, double cx, double cy, double r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }
bool Box(double x, double y, double l, double t, double r, double b) { return x >= l && x <= r && y >= t && y <= b; }

// The distance from (x, y) to the segment a-b.
double ToSegment(double x, double y, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    // t is the point's projection onto the line through a and b, clamped to the segment's ends; a
    // and b must differ, or the division is by zero.
    double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// A triangle, point up, with rounded corners.
bool Triangle(double x, double y) {
    const double top = 0.06, bottom = 0.92, half = 0.47, round = 0.06;
    if (y < top || y > bottom) return false;
    // The half-width grows linearly from 0 at the apex to 0.47 at the base. The sharp core stops
    // one rounding radius above the base, and a capsule of that radius along the line rounds the
    // bottom corners and fills the last strip.
    double across = half * (y - top) / (bottom - top);
    bool core = std::abs(x - 0.5) <= across && y <= bottom - round;
    return core || ToSegment(x, y, 0.5 - half + round, bottom - round, 0.5 + half - round, bottom - round) <= round;
}

}  // namespace

void DrawBoxIcon(Frame& frame, UINT type, int x, int y) {
    const Rgb dark{40, 40, 40}, white{255, 255, 255};
    switch (type & MB_ICONMASK) {
        case MB_ICONEXCLAMATION:
            // The second triangle is the first shrunk by 1/1.16 about (0.5, 0.58), so a lighter
            // face sits inside a darker border; the mark is a thick segment and a dot.
            DrawLayers(frame, x, y,
                       {{[](double u, double v) { return Triangle(u, v); }, Rgb{214, 120, 24}},
                        {[](double u, double v) { return Triangle((u - 0.5) * 1.16 + 0.5, (v - 0.58) * 1.16 + 0.58); },
                         Rgb{252, 190, 40}},
                        {[](double u, double v) { return ToSegment(u, v, 0.5, 0.36, 0.5, 0.62) <= 0.055; }, dark},
                        {[](double u, double v) { return Disc(u, v, 0.5, 0.77, 0.06); }, dark}});
            return;
        case MB_ICONASTERISK:
        case MB_ICONQUESTION: {
            bool question = (type & MB_ICONMASK) == MB_ICONQUESTION;
            std::vector<Layer> layers = {{[](double u, double v) { return Disc(u, v, 0.5, 0.5, 0.46); }, Rgb{24, 84, 180}},
                                         {[](double u, double v) { return Disc(u, v, 0.5, 0.48, 0.42); }, Rgb{52, 128, 222}}};
            if (question) {
                layers.push_back({[](double u, double v) {
                                      double ring = std::hypot(u - 0.5, v - 0.38);
                                      // The hook is a ring around (0.5, 0.38) with its lower-left
                                      // quarter cut away, followed by a short stem and the dot.
                                      bool arc = ring >= 0.09 && ring <= 0.19 && !(v > 0.38 && u < 0.5);
                                      return arc || ToSegment(u, v, 0.5, 0.56, 0.5, 0.64) <= 0.05 ||
                                             Disc(u, v, 0.5, 0.77, 0.06);
                                  },
                                  white});
            } else {
                // The information sign is a dot above a bar.
                layers.push_back({[](double u, double v) { return Disc(u, v, 0.5, 0.28, 0.065); }, white});
                layers.push_back({[](double u, double v) { return Box(u, v, 0.44, 0.41, 0.56, 0.76); }, white});
            }
            DrawLayers(frame, x, y, layers);
            return;
        }
        case MB_ICONHAND:
            DrawLayers(frame, x, y,
                       {{[](double u, double v) { return Disc(u, v, 0.5, 0.5, 0.46); }, Rgb{170, 20, 20}},
                        {[](double u, double v) { return Disc(u, v, 0.5, 0.48, 0.42); }, Rgb{222, 44, 36}},
                        {[](double u, double v) {
                             // Two diagonal strokes of half-width 0.06 cross at the centre.
                             return ToSegment(u, v, 0.33, 0.33, 0.67, 0.67) <= 0.06 ||
                                    ToSegment(u, v, 0.67, 0.33, 0.33, 0.67) <= 0.06;
                         },
                         white}});
            return;
        default: return;
    }
}

}  // namespace ce::paint
