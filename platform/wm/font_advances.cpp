#include "wm/font_advances.h"

#include <algorithm>
#include <span>

namespace ce {

namespace {

using AdvanceRun = FontAdvances::Run;
struct AdvanceTable {
    const char* family;
    int pixels;
    std::span<const AdvanceRun> runs;
};

#include "font_advances.inc"

// The surrogates' code points are the face's missing glyph.
constexpr char32_t kMissing = 0xD800;

}  // namespace

std::optional<FontAdvances> FontAdvances::Of(std::string_view family, int pixels) {
    for (const AdvanceTable& table : kAdvanceTables)
        if (family == table.family && pixels == table.pixels) return FontAdvances(table.runs.data(), table.runs.size());
    return std::nullopt;
}

int FontAdvances::Advance(char32_t c) const {
    if (c > 0xFFFF) c = kMissing;
    // The last run that starts at or before c.
    const Run* end = runs_ + count_;
    const Run* after = std::upper_bound(runs_, end, c, [](char32_t code, const Run& run) { return code < run.first; });
    return after == runs_ ? 0 : after[-1].advance;
}

int FontAdvances::Extent(std::u32string_view text) const {
    int extent = 0;
    for (char32_t c : text) extent += Advance(c);
    return extent;
}

}  // namespace ce
