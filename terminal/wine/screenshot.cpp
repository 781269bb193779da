#include "wine/screenshot.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "bridge/wire.h"

namespace terminal::wine {

std::optional<std::string> WritePng(const std::string& path, int width, int height, const std::string& rgb) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return path + ": " + std::strerror(errno);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return path + ": out of memory";
    }
    // libpng reports its errors by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return path + ": the picture could not be written";
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(rgb.data() + static_cast<size_t>(y) * width * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(file.get()) != 0) return path + ": " + std::strerror(errno);
    return std::nullopt;
}

std::optional<std::string> Screenshots::Take(std::string_view width, std::string_view height, std::string_view hex) {
    auto w = ce::bridge::Number(width), h = ce::bridge::Number(height);
    auto bgr = ce::bridge::Unhex(hex);
    if (!w || !h || *w <= 0 || *h <= 0 || *w > 4096 || *h > 4096 || !bgr ||
        bgr->size() != static_cast<size_t>(*w) * static_cast<size_t>(*h) * 3)
        return std::string("the screen could not be read");
    std::string rgb(bgr->begin(), bgr->end());
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) std::swap(rgb[i], rgb[i + 2]);
    char name[16];
    std::snprintf(name, sizeof name, "/%03d.png", next_++);
    return WritePng(folder_ + name, static_cast<int>(*w), static_cast<int>(*h), rgb);
}

}  // namespace terminal::wine
