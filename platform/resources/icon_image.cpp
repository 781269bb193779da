/*
 * Decodes one icon image into top-down RGBA pixels. The image is a bitmap header, a colour table,
 * the picture rows and 1-bit mask rows. The header's height counts picture and mask together, so
 * it must be even and is halved. Palette and 24-bit images take their alpha from the mask. 32-bit
 * images keep their own alpha unless every pixel's alpha is zero.
 */
#include "resources/icon_image.h"

#include "resources/res_file.h"

namespace ce::res {

std::optional<IconPixels> DecodeIconImage(const std::vector<uint8_t>& data) {
    Reader r(data.data(), data.size());
    uint32_t headerSize = r.U32();
    int32_t width = static_cast<int32_t>(r.U32()), doubled = static_cast<int32_t>(r.U32());
    r.U16();  // planes
    uint16_t bits = r.U16();
    uint32_t compression = r.U32();
    // Offset 32 holds the count of palette colours used; zero there means the full 2^bits.
    r.Seek(32);
    uint32_t used = r.U32();
    if (!r.ok() || headerSize < 40 || compression != 0 || width <= 0 || width > 256 || doubled <= 0 ||
        doubled > 512 || doubled % 2 != 0)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    int height = doubled / 2;
    // The palette starts after the header, however long headerSize says the header is.
    r.Seek(headerSize);
    // For example, 4 bits with used 0 gives 16 entries of four bytes; images over 8 bits have no
    // palette.
    size_t colours = bits <= 8 ? (used ? used : (1u << bits)) : 0;
    if (colours > 256) return std::nullopt;
    std::vector<uint8_t> palette = r.Bytes(colours * 4);  // blue, green, red, unused
    // Rows are padded to 32 bits. A 20-pixel 4-bit row is 80 bits, rounded up to 96, so its stride
    // is 12 bytes.
    size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    size_t maskStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
    std::vector<uint8_t> picture = r.Bytes(stride * height);
    std::vector<uint8_t> mask = r.Bytes(maskStride * height);
    if (!r.ok()) return std::nullopt;

    IconPixels icon{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    bool ownAlpha = false;
    for (int row = 0; row < height; ++row) {
        const uint8_t* line = &picture[(height - 1 - row) * stride];  // bottom up in the file
        const uint8_t* maskLine = &mask[(height - 1 - row) * maskStride];
        for (int x = 0; x < width; ++x) {
            uint8_t* out = &icon.rgba[(static_cast<size_t>(row) * width + x) * 4];
            uint8_t b = 0, g = 0, red = 0, a = 255;
            if (bits <= 8) {
                size_t bit = static_cast<size_t>(x) * bits;
                // Pixels pack from the high bits of each byte. At 4 bits, x = 3 is bit 12: byte 1,
                // shifted right by 8 - 4 - 4 = 0, which gives the low nibble.
                unsigned index = (line[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // An index past the palette leaves the pixel black.
                if (index < colours) b = palette[index * 4], g = palette[index * 4 + 1], red = palette[index * 4 + 2];
            } else {
                const uint8_t* p = &line[static_cast<size_t>(x) * (bits / 8)];
                b = p[0], g = p[1], red = p[2];
                if (bits == 32) {
                    a = p[3];
                    ownAlpha = ownAlpha || a != 0;
                }
            }
            // A set mask bit marks a pixel where the background shows through.
            bool transparent = (maskLine[x / 8] >> (7 - x % 8)) & 1;
            out[0] = red, out[1] = g, out[2] = b;
            out[3] = bits == 32 ? a : (transparent ? 0 : 255);
        }
    }
    // A 32-bit image whose alpha is all zero takes its mask, as Win32 does.
    if (bits == 32 && !ownAlpha)
        for (int row = 0; row < height; ++row) {
            const uint8_t* maskLine = &mask[(height - 1 - row) * maskStride];
            for (int x = 0; x < width; ++x)
                icon.rgba[(static_cast<size_t>(row) * width + x) * 4 + 3] = ((maskLine[x / 8] >> (7 - x % 8)) & 1) ? 0 : 255;
        }
    return icon;
}

}  // namespace ce::res
