// How much of two pictures of the screen is the same, inside a rectangle:
//   compare_pictures A.png B.png LEFT TOP RIGHT BOTTOM
// prints "N of M pixels identical (P%)"; the rectangle is clipped to the
// pictures. Status 2 when a picture can't be read or the sizes differ.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "paint/png_file.h"

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: compare_pictures A.png B.png LEFT TOP RIGHT BOTTOM\n");
        return 2;
    }
    auto a = ce::paint::ReadPng(argv[1]), b = ce::paint::ReadPng(argv[2]);
    for (auto* read : {&a, &b})
        if (auto* error = std::get_if<std::string>(read)) {
            std::fprintf(stderr, "compare_pictures: %s\n", error->c_str());
            return 2;
        }
    const auto& x = std::get<ce::paint::Frame>(a);
    const auto& y = std::get<ce::paint::Frame>(b);
    if (x.Width() != y.Width() || x.Height() != y.Height()) {
        std::fprintf(stderr, "compare_pictures: the pictures are of different sizes\n");
        return 2;
    }
    int left = std::max(0, std::atoi(argv[3])), top = std::max(0, std::atoi(argv[4]));
    int right = std::min(x.Width(), std::atoi(argv[5])), bottom = std::min(x.Height(), std::atoi(argv[6]));
    long same = 0, all = 0;
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column, ++all) same += x.At(column, row) == y.At(column, row);
    std::printf("%ld of %ld pixels identical (%.1f%%)\n", same, all, all ? 100.0 * same / all : 0.0);
    return 0;
}
