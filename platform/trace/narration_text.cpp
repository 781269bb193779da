/*
 * Formats event values for the readable account. Each helper takes a Value pointer that may be
 * null and returns a fixed placeholder for a missing or wrong-kind value instead of failing.
 */
#include "trace/narration_text.h"

#include <cinttypes>
#include <cstdio>

#include "text/excerpt.h"

namespace ce::trace::narration {

std::string Quote(const Value* v) {
    if (!v || v->kind != Value::Kind::Text) return "\"\"";
    std::string shown;
    std::u16string_view t = v->text;
    // Text between zero units goes through text::Shown, and each run of zeros becomes escapes:
    // five zeros show as \0×5, two as \0\0.
    while (!t.empty()) {
        size_t zero = t.find(u'\0');
        shown += text::Shown(t.substr(0, zero));
        if (zero == std::u16string_view::npos) break;
        size_t run = 1;
        while (zero + run < t.size() && t[zero + run] == 0) ++run;
        // A long run of zeros (an ID's padding) is counted, not spelled out.
        if (run >= 4)
            shown += "\\0×" + std::to_string(run);
        else
            for (size_t i = 0; i < run; ++i) shown += "\\0";
        t.remove_prefix(zero + run);
    }
    return "\"" + shown + "\"";
}

std::string Num(const Value* v) {
    if (!v) return "?";
    if (v->kind == Value::Kind::Number) return std::to_string(v->number);
    if (v->kind == Value::Kind::Bool) return v->flag ? "yes" : "no";
    return "?";
}

std::string HexNum(const Value* v) {
    char buffer[16];
    // Keeps only the low 32 bits, as eight uppercase digits: -1 gives 0xFFFFFFFF and a null value
    // 0x00000000. The kind is not checked, so the number field is read whatever the kind is.
    std::snprintf(buffer, sizeof buffer, "0x%08" PRIX64, v ? static_cast<uint64_t>(v->number) & 0xFFFFFFFFu : 0);
    return buffer;
}

std::string Bytes(const Value* v) {
    if (!v || v->kind != Value::Kind::Bytes) return "none";
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    // Trailing zero bytes are counted rather than spelled out: {0x12, 0, 0} gives "12 + 2 zero
    // bytes", {0, 0} gives "+ 2 zero bytes", and an empty buffer "(empty)".
    size_t end = v->bytes.size();
    while (end > 0 && v->bytes[end - 1] == 0) --end;
    for (size_t i = 0; i < end; ++i) {
        hex += kDigits[v->bytes[i] >> 4];
        hex += kDigits[v->bytes[i] & 15];
    }
    if (end < v->bytes.size())
        hex += (hex.empty() ? "" : " ") + std::string("+ ") + std::to_string(v->bytes.size() - end) + " zero bytes";
    return hex.empty() ? "(empty)" : hex;
}

std::string Plain(const Value* v, const char* absent) {
    return v && v->kind == Value::Kind::Text ? text::Shown(v->text) : absent;
}

}  // namespace ce::trace::narration
