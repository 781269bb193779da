/*
 * Joins items with the separator, using last only before the final item. One item gets no
 * separator, and no items give an empty string.
 */
#include "text/join.h"

namespace ce::text {

std::string Join(const std::vector<std::string>& items, std::string_view separator, std::string_view last) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() && !last.empty() ? last : separator;
        out += items[i];
    }
    return out;
}

}  // namespace ce::text
