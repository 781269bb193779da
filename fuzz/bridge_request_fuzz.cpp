// A request line from a program under Wine, as wine-bridge reads it: any
// line is a verb's words in their shapes, every one of them readable, or one
// reason it is not.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bridge/verbs.h"
#include "wine/wine_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    ce::bridge::ReadRequest request = ce::bridge::ReadRequestLine(line);
    auto* words = std::get_if<ce::bridge::Line>(&request.line);
    if (!words) return 0;
    std::string_view shapes = request.verb->request;
    for (size_t i = 0; i < words->size() && i < shapes.size(); ++i) {
        switch (shapes[i]) {
            case 'n': words->Number(i); break;
            case 'f': words->MaybeNumber(i); break;
            case 't': words->Text(i); break;
            case 'x': words->Bytes(i); break;
            default: words->Word(i); break;
        }
    }
    if (request.verb == &ce::bridge::verbs::Next) terminal::wine::ParseScreen(*words);
    return 0;
}
