#include "trace/narration_text.h"

#include <cinttypes>
#include <cstdio>

#include "text/utf.h"

namespace ce::trace::narration {

std::string Quote(const Value* v) {
    if (!v || v->kind != Value::Kind::Text) return "\"\"";
    std::u16string shown;
    const std::u16string& t = v->text;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == 0) {
            size_t run = 1;
            while (i + run < t.size() && t[i + run] == 0) ++run;
            if (run >= 4) {
                std::string count = std::to_string(run);
                shown += u"\\0×" + std::u16string(count.begin(), count.end());
                i += run - 1;
            } else {
                shown += u"\\0";
            }
        } else if (t[i] == u'\n') {
            shown += u"\\n";
        } else {
            shown += t[i];
        }
    }
    return "\"" + text::Utf16ToUtf8(shown) + "\"";
}

std::string Num(const Value* v) {
    if (!v) return "?";
    if (v->kind == Value::Kind::Number) return std::to_string(v->number);
    if (v->kind == Value::Kind::Bool) return v->flag ? "yes" : "no";
    return "?";
}

std::string HexNum(const Value* v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08" PRIX64, v ? static_cast<uint64_t>(v->number) & 0xFFFFFFFFu : 0);
    return buffer;
}

std::string Bytes(const Value* v) {
    if (!v || v->kind != Value::Kind::Bytes) return "none";
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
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
    return v && v->kind == Value::Kind::Text ? text::Utf16ToUtf8(v->text) : absent;
}

}  // namespace ce::trace::narration
