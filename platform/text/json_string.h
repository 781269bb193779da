// Texts as JSON string literals: how a script writes them, how the
// transcript keeps them and how the wire carries them back. Written so that
// they read back to the same UTF-16 units, lone surrogates included, and so
// that no control or invisible character reaches whoever reads the line.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace ce::text {

// "..." with `"` and `\` escaped, what a terminal must not be given
// (text::Escaped: controls, format characters) and lone surrogates as
// \uXXXX, everything else as UTF-8.
std::string JsonQuoted(std::u16string_view text);
// The same, of at most `maxCharacters` characters: a longer text is cut,
// and `cut` says so.
std::string JsonQuoted(std::u16string_view text, size_t maxCharacters, bool* cut);

// A JSON string literal at the start of `text`, as UTF-16; `consumed` is set
// to its length in bytes. An error message when it is not one.
std::variant<std::u16string, std::string> ParseJsonString(std::string_view text, size_t& consumed);

}  // namespace ce::text
