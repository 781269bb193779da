// What a text terminal sends, taken apart into the screen's inputs: keys
// (plain, and the escape sequences of cursor and editing keys in both the
// normal and the application cursor mode), text typed or pasted, and mouse
// clicks (the SGR and the older X10 reports). Bytes in, inputs out: no
// terminal behind it, so it is tested on its own.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/display.h"

namespace ce::console {

class InputDecoder {
public:
    // Takes bytes as they arrive, in pieces of any size.
    void Feed(std::string_view bytes);
    // The next whole input, if the bytes so far hold one.
    std::optional<Input> Next();
    // Bytes that may still become an input once more arrive: an Esc that
    // may start a sequence, half a sequence, half a UTF-8 character.
    bool Pending() const { return !bytes_.empty() || inPaste_; }
    // Inside a bracketed paste, which may take a while to arrive whole.
    bool InPaste() const { return inPaste_; }
    // Nothing more came in time: a lone Esc is the Esc key, the rest of an
    // unfinished sequence a key of no use.
    void Expire();

private:
    // Takes apart what the bytes begin with; false when they need more.
    bool DecodeOne(bool expired);
    bool DecodeEscape(bool expired);
    bool DecodeCsi(size_t end);
    bool DecodeText(bool expired);
    void Emit(Input in) { ready_.push_back(std::move(in)); }
    void EmitKey(int key);

    std::string bytes_;
    std::deque<Input> ready_;
    bool inPaste_ = false;
    std::string paste_;
};

}  // namespace ce::console
