// How the readable account writes an event's values: texts quoted with their
// zeros shown, numbers, control codes in hex, byte buffers in hex with their
// trailing zeros counted. For the narrations of every kind of event, the
// platform's and a board's.
#pragma once
#include <string>

#include "trace/event.h"

namespace ce::trace::narration {

// A text field in double quotes, as text::Shown shows it (controls and
// format characters escaped), a long run of zero units as \0×<count>; ""
// when there is none.
std::string Quote(const Value* v);
// A number, or yes/no; "?" when there is none.
std::string Num(const Value* v);
// A 32-bit code as 0x%08X.
std::string HexNum(const Value* v);
// Bytes in hex, the trailing zeros summed up ("+ 61 zero bytes"); "none"
// without a buffer, "(empty)" for an empty or all-zero one.
std::string Bytes(const Value* v);
// A text field as UTF-8, as text::Shown shows it; `absent` when there is none.
std::string Plain(const Value* v, const char* absent = "?");

}  // namespace ce::trace::narration
