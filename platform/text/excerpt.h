// What a person gave (an option, a script line, a file's content, a device
// ID) as it may appear in what reaches their terminal: an error line, the
// readable account, --status. Every control (C0, DEL, C1), byte that is not
// UTF-8, lone surrogate and bidirectional or invisible format character is
// escaped, so that nothing reaches the terminal but plain text; excerpts
// are also cut to a few hundred characters, with "…".
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace ce::text {

inline constexpr size_t kExcerptCharacters = 200;

// `\0`, `\t`, `\n`, `\r` and `\\` by name, other controls and stray bytes as
// `\xHH`, format characters (bidirectional marks and overrides, invisible
// separators) and lone surrogates as `\u202e`.
std::string Shown(std::string_view bytes);
std::string Shown(std::u16string_view text);

// The same, of at most `maxCharacters` characters.
std::string Excerpt(std::string_view bytes, size_t maxCharacters = kExcerptCharacters);

// The excerpt in double quotes: "velkin".
std::string Quoted(std::string_view bytes);

// Whether a character is escaped where a person reads it: a control or a
// format character that would act on their terminal or hide text.
bool Escaped(char32_t cp);

}  // namespace ce::text
