// Pictures as PNG files (libpng): 8-bit RGB, rows top down. And the
// numbered pictures of a run: DIR/001.png, DIR/002.png, ...
#pragma once
#include <optional>
#include <string>
#include <variant>

#include "paint/frame.h"

namespace ce::paint {

// Why the file could not be written, if it could not.
std::optional<std::string> WritePng(const std::string& path, int width, int height, const std::string& rgb);
std::optional<std::string> WritePng(const std::string& path, const Frame& frame);

// A PNG file read back as 8-bit RGB (any PNG: palettes, grey, alpha on
// white and 16-bit samples are converted); why not, if it can't be.
std::variant<Frame, std::string> ReadPng(const std::string& path);

class PictureFolder {
public:
    explicit PictureFolder(std::string folder) : folder_(std::move(folder)) {}
    // The next picture; why it could not be written.
    std::optional<std::string> Write(int width, int height, const std::string& rgb);
    std::optional<std::string> Write(const Frame& frame);
    int Written() const { return next_ - 1; }

private:
    std::string folder_;
    int next_ = 1;
};

}  // namespace ce::paint
