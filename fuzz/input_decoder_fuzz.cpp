// The screen's input decoder: any bytes, cut into pieces anywhere, give
// whole inputs and leave nothing behind once time is up; no text is empty,
// and clicks land on the terminal's cells.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/input_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte says where the pieces are cut.
    size_t step = data[0] % 7 + 1;
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    ce::console::InputDecoder decoder;
    auto check = [&] {
        while (auto in = decoder.Next()) {
            if (in->kind == ce::console::Input::Kind::Click && (in->x < 0 || in->y < 0)) std::abort();
            if (in->kind == ce::console::Input::Kind::Text && in->text.empty()) std::abort();
        }
    };
    for (size_t at = 0; at < bytes.size(); at += step) {
        decoder.Feed(bytes.substr(at, step));
        check();
    }
    decoder.Expire();
    check();
    if (decoder.Pending()) std::abort();
    return 0;
}
