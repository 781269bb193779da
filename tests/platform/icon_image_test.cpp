// An icon's image read from the bitmap a .res holds: rows bottom up in the
// file and top down in the result, the AND mask making pixels transparent,
// a 32-bit image's own alpha, and what isn't such a bitmap refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "resources/icon_image.h"

namespace {

void U32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void U16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// A BITMAPINFOHEADER for a width x width image (the height doubled for the mask).
std::vector<uint8_t> Header(int width, uint16_t bits, uint32_t compression = 0) {
    std::vector<uint8_t> h;
    U32(h, 40), U32(h, width), U32(h, width * 2), U16(h, 1), U16(h, bits), U32(h, compression);
    for (int i = 0; i < 5; ++i) U32(h, 0);
    return h;
}

// A 2 x 2 image, 4 bits a pixel: palette 0 red, 1 blue; the file's first row
// is the picture's bottom one. The mask leaves the bottom-right pixel clear.
std::vector<uint8_t> FourBit() {
    std::vector<uint8_t> d = Header(2, 4);
    d.resize(40 + 16 * 4);
    d[40 + 2] = 255;  // colour 0: blue, green, red -> red
    d[44 + 0] = 255;  // colour 1: blue
    // Picture rows, 4 bytes each: bottom (0, 1), then top (1, 0).
    d.insert(d.end(), {0x01, 0, 0, 0, 0x10, 0, 0, 0});
    // Mask rows, 4 bytes each: bottom (clear, set), top (none set).
    d.insert(d.end(), {0x40, 0, 0, 0, 0x00, 0, 0, 0});
    return d;
}

TEST(IconImage, PaletteMaskAndRowOrder) {
    auto image = ce::res::DecodeIconImage(FourBit());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 2);
    ASSERT_EQ(image->height, 2);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &image->rgba[(y * 2 + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{0, 0, 255, 255})) << "top left: colour 1, blue";
    EXPECT_EQ(pixel(1, 0), (std::vector<int>{255, 0, 0, 255})) << "top right: colour 0, red";
    EXPECT_EQ(pixel(0, 1), (std::vector<int>{255, 0, 0, 255})) << "bottom left";
    EXPECT_EQ(pixel(1, 1)[3], 0) << "bottom right: the mask leaves it clear";
}

TEST(IconImage, ThirtyTwoBitsTakeTheirAlphaOrElseTheMask) {
    for (uint8_t alpha : {uint8_t{128}, uint8_t{0}}) {
        std::vector<uint8_t> d = Header(1, 32);
        d.insert(d.end(), {10, 20, 30, alpha});  // blue, green, red, alpha
        d.insert(d.end(), {0, 0, 0, 0});         // the mask: opaque
        auto image = ce::res::DecodeIconImage(d);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->rgba, (std::vector<uint8_t>{30, 20, 10, alpha ? alpha : uint8_t{255}}));
    }
}

TEST(IconImage, WhatIsNoSuchBitmapIsRefused) {
    std::vector<uint8_t> cut = FourBit();
    cut.resize(cut.size() - 1);
    std::vector<uint8_t> compressed = FourBit();
    compressed[16] = 1;  // BI_RLE8
    std::vector<uint8_t> sixteenBits = FourBit();
    sixteenBits[14] = 16;
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
    for (const auto& bad : {cut, compressed, sixteenBits, png, std::vector<uint8_t>{}})
        EXPECT_FALSE(ce::res::DecodeIconImage(bad)) << bad.size() << " bytes";
}

}  // namespace
