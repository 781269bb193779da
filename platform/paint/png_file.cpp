/*
 * Writes and reads 8-bit RGB pictures with libpng, and numbers a run's pictures in a folder.
 * WritePng streams rows from a packed byte string of width times three bytes per row, and the
 * Frame overloads copy the frame's pixels into that form. EncodePng and ReadPng use libpng's
 * simplified png_image interface instead. PictureFolder scans its folder once, on its first write,
 * through LastPictureNumber, and then counts on by itself.
 */
#include "paint/png_file.h"

#include <dirent.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace ce::paint {

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

std::string Rows(const Frame& frame) {
    return std::string(frame.Pixels().begin(), frame.Pixels().end());
}

}  // namespace

std::optional<std::string> WritePng(const std::string& path, int width, int height, const std::string& rgb) {
    // The deleter closes the file on every return, error paths included.
    File file(std::fopen(path.c_str(), "wb"), &std::fclose);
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
    // A screen of flat colours compresses well at the fastest level.
    png_set_compression_level(png, 1);
    // The Sub filter stores each byte as its difference from the pixel to its left, so runs of one
    // colour become zeros.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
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

std::optional<std::string> WritePng(const std::string& path, const Frame& frame) {
    return WritePng(path, frame.Width(), frame.Height(), Rows(frame));
}

std::optional<std::string> EncodePng(const Frame& frame) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.Width());
    image.height = static_cast<png_uint_32>(frame.Height());
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call, with a null buffer, only reports the size needed; the second call fills a
    // buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, frame.Pixels().data(), 0, nullptr)) return std::nullopt;
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, frame.Pixels().data(), 0, nullptr)) return std::nullopt;
    bytes.resize(size);
    return bytes;
}

std::variant<Frame, std::string> ReadPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return path + ": " + (image.message[0] ? image.message : "not a PNG file");
    // Setting the format after the header is read asks libpng to convert whatever the file holds
    // to RGB.
    image.format = PNG_FORMAT_RGB;
    if (image.width > 4096 || image.height > 4096) {
        png_image_free(&image);
        return path + ": larger than any screen";
    }
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // Alpha is composited onto this white background.
    png_color white{255, 255, 255};
    if (!png_image_finish_read(&image, &white, rgb.data(), 0, nullptr))
        return path + ": " + (image.message[0] ? image.message : "the picture could not be read");
    Frame frame(static_cast<int>(image.width), static_cast<int>(image.height));
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            // The buffer is packed (row stride 0), three bytes per pixel.
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * frame.Width() + x) * 3];
            frame.Point(x, y, Rgb{p[0], p[1], p[2]});
        }
    return frame;
}

int LastPictureNumber(const std::string& folder) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), &closedir);
    int last = 0;
    if (!dir) return last;
    while (const dirent* entry = readdir(dir.get())) {
        std::string name = entry->d_name;
        // Accepts three to eight digits before ".png": "012.png" gives 12, while "1.png" is too
        // short and is skipped.
        if (name.size() < 7 || name.size() > 12 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
        std::string digits = name.substr(0, name.size() - 4);
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
        struct stat st;
        // Directories and other non-regular entries with such names don't count.
        if (stat((folder + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        last = std::max(last, std::stoi(digits));
    }
    return last;
}

std::optional<std::string> PictureFolder::Write(int width, int height, const std::string& rgb) {
    // next_ stays 0 until the first write. After that the count goes on from memory, so pictures
    // that others add to the folder later are not seen.
    if (next_ == 0) next_ = LastPictureNumber(folder_) + 1;
    char name[32];
    // %03d pads to three digits, so 7 gives "/007.png" and 1000 gives "/1000.png".
    std::snprintf(name, sizeof name, "/%03d.png", next_++);
    return WritePng(folder_ + name, width, height, rgb);
}

std::optional<std::string> PictureFolder::Write(const Frame& frame) {
    return Write(frame.Width(), frame.Height(), Rows(frame));
}

}  // namespace ce::paint
