// Text that a program wrote one character a byte (each byte widened to a
// character, as the device ID goes to the debug output): it reads as Latin-1
// gibberish for any byte over 0x7F, so the screen and the account show the
// bytes beside it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ce::text {

// "c9 e8 b1 b8": the characters up to the first zero as bytes in hex, when
// every character is under U+0100 and one at least is over U+007F; else nothing.
std::optional<std::string> BytesBehind(std::u16string_view text);

}  // namespace ce::text
