// A picture of the terminal's screen: 8-bit red, green and blue a pixel,
// rows top down, as the display's frame buffer holds it. Everything drawn
// on it is clipped to the frame and to the clip rectangle given.
#pragma once
#include <cstdint>
#include <vector>

#include <windows.h>

namespace ce::paint {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

class Frame {
public:
    Frame(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return rgb_; }
    Rgb At(int x, int y) const;

    // What drawing stays inside: the frame, and within it the rectangles
    // the painter narrowed it to (Clipped).
    RECT ClipRect() const { return clip_; }
    void SetClip(const RECT& clip);

    void Fill(const RECT& r, Rgb colour);
    // `coverage` of 255 paints the colour; less mixes it with what is there.
    void Blend(int x, int y, Rgb colour, uint8_t coverage);
    void Point(int x, int y, Rgb colour) { Blend(x, y, colour, 255); }
    void HLine(int x0, int x1, int y, Rgb colour);  // x0 up to x1, not including it
    void VLine(int x, int y0, int y1, Rgb colour);

private:
    bool Inside(int x, int y) const;
    int width_, height_;
    RECT clip_;
    std::vector<uint8_t> rgb_;
};

// While it lives, drawing stays inside `r` as well as where it stayed before.
class Clipped {
public:
    Clipped(Frame& frame, const RECT& r);
    ~Clipped() { frame_.SetClip(saved_); }
    Clipped(const Clipped&) = delete;
    Clipped& operator=(const Clipped&) = delete;

private:
    Frame& frame_;
    RECT saved_;
};

// The rectangle moved by dx, dy, and shrunk by `by` on each side.
RECT Offset(const RECT& r, int dx, int dy);
RECT Inset(const RECT& r, int by);

}  // namespace ce::paint
