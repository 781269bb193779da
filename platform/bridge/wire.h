// The line protocol between a program running on another Win32 (under Wine)
// and the terminal serving it from Linux. Every request is one line of words
// and gets one line back; texts travel as hex of their UTF-16 units, bytes as
// hex, so that no word holds a space or a newline. The same code reads and
// writes both ends.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trace/event.h"

namespace ce::bridge {

// "-" stands for no buffer or no text at all, distinct from an empty one ("").
inline constexpr std::string_view kNone = "-";

std::string Hex(const void* data, size_t size);
std::optional<std::vector<uint8_t>> Unhex(std::string_view hex);
// Four hex digits a UTF-16 unit.
std::string HexUnits(std::u16string_view text);
std::optional<std::u16string> UnhexUnits(std::string_view hex);

// The line's words, split at single spaces.
std::vector<std::string_view> Words(std::string_view line);
// A decimal or "-"-signed number; nothing when the word is not one.
std::optional<int64_t> Number(std::string_view word);

// An event as one line: its kind's name, then each field as NAME=TAG VALUE
// with TAG n (number), b (bool), t (text), x (bytes), z (null).
std::string EncodeEvent(const trace::Event& event);
// The event of such a line; nothing for an unknown kind or field, or a bad value.
std::optional<trace::Event> DecodeEvent(std::string_view line);

}  // namespace ce::bridge
