// Pictures as PNG files (libpng): 8-bit RGB, rows top down. And the
// numbered pictures of a run: DIR/001.png, DIR/002.png, ..., numbered on
// from the pictures the folder already holds, so that none is written over
// (a second run into the folder, the home screen's next program).
#pragma once
#include <optional>
#include <string>
#include <variant>

#include "paint/frame.h"

namespace ce::paint {

// Why the file could not be written, if it could not.
std::optional<std::string> WritePng(const std::string& path, int width, int height, const std::string& rgb);
std::optional<std::string> WritePng(const std::string& path, const Frame& frame);

// The PNG file's bytes for the frame, or nothing when it can't be made.
std::optional<std::string> EncodePng(const Frame& frame);

// A PNG file read back as 8-bit RGB (any PNG: palettes, grey, alpha on
// white and 16-bit samples are converted); why not, if it can't be.
std::variant<Frame, std::string> ReadPng(const std::string& path);

class PictureFolder {
public:
    explicit PictureFolder(std::string folder) : folder_(std::move(folder)) {}
    // The next picture; why it could not be written.
    std::optional<std::string> Write(int width, int height, const std::string& rgb);
    std::optional<std::string> Write(const Frame& frame);

private:
    std::string folder_;
    int next_ = 0;  // 0: not yet looked at the folder
};

// The highest number of a picture (a regular file NNN.png) in the folder; 0
// for none.
int LastPictureNumber(const std::string& folder);

}  // namespace ce::paint
