// A list as one line of text: "1000, 1001", "Velkin and Tarnell".
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ce::text {

// The items in order with `separator` between them, and `last` before the
// last one instead when it is given ("a, b or c").
std::string Join(const std::vector<std::string>& items, std::string_view separator, std::string_view last = {});

}  // namespace ce::text
