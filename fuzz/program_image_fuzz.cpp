// A program's file as --controls and --version read it: any bytes are an ELF
// image with its resource section inside them, or one line saying why not.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "resources/program_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> image(data, size);
    auto found = ce::res::ResourceSection(image);
    if (auto* section = std::get_if<std::span<const uint8_t>>(&found)) {
        if (section->empty() || section->data() < data || section->data() + section->size() > data + size) std::abort();
    } else if (std::get<std::string>(found).find('\n') != std::string::npos) {
        std::abort();
    }
    return 0;
}
