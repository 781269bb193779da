#include "kernel/code_page.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

// The code pages' tables, written at build time from ICU's copies of
// Microsoft's tables (tools/make_code_pages.cpp) and linked in: a run needs
// no converter library.
extern "C" {
extern const uint8_t ce_code_page_tables[];
extern const uint8_t ce_code_page_tables_end[];
}

namespace ce {

namespace {

// What a byte the code page cannot decode becomes, as Windows decodes it.
constexpr char16_t kUnicodeDefault = u'?';
constexpr uint32_t kNone = 0xFFFF;  // in the tables: no mapping

uint32_t Read16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t Read32(const uint8_t* p) { return Read16(p) | Read16(p + 2) << 16; }

// The tables' header: "CPT1", the count, then an entry a code page.
struct Entry {
    uint32_t number, singles, leads, pairs, pairRows, encoded, encodedCount;
};
constexpr size_t kEntrySize = 7 * 4;
constexpr size_t kEncodedSize = 6;  // unit, length, two bytes, padding

size_t TableCount() {
    size_t size = static_cast<size_t>(ce_code_page_tables_end - ce_code_page_tables);
    if (size < 8 || std::memcmp(ce_code_page_tables, "CPT1", 4) != 0) return 0;
    return Read32(ce_code_page_tables + 4);
}

Entry EntryAt(size_t i) {
    const uint8_t* p = ce_code_page_tables + 8 + i * kEntrySize;
    return Entry{Read32(p), Read32(p + 4), Read32(p + 8), Read32(p + 12), Read32(p + 16), Read32(p + 20), Read32(p + 24)};
}

std::optional<Entry> FindTable(UINT number) {
    for (size_t i = 0; i < TableCount(); ++i)
        if (EntryAt(i).number == number) return EntryAt(i);
    return std::nullopt;
}

}  // namespace

// One code page's tables, read where they are linked.
class CodePageConverter {
public:
    explicit CodePageConverter(const Entry& entry) : number(entry.number), entry_(entry) {}

    // The bytes of one character (one unit, or a surrogate pair); false when
    // the code page has no mapping for it that reads back as it (a mapping
    // one way only is no mapping of the character itself).
    bool Encode(const char16_t* units, size_t count, std::string& bytes) const {
        if (count != 1) return false;  // none of the tables maps a character past the BMP
        size_t low = 0, high = entry_.encodedCount;
        while (low < high) {
            size_t mid = (low + high) / 2;
            const uint8_t* e = At(entry_.encoded + mid * kEncodedSize);
            uint32_t unit = Read16(e);
            if (unit == units[0]) {
                bytes.assign(reinterpret_cast<const char*>(e + 3), e[2]);
                return true;
            }
            if (unit < units[0])
                low = mid + 1;
            else
                high = mid;
        }
        return false;
    }

    // Decodes the character at bytes[i] as Windows does; how many bytes it
    // took. A lead byte takes the next byte with it whatever that is, except
    // a zero byte (the end of a text), and a pair without a mapping, a lone
    // lead byte or a byte without a mapping become '?'.
    size_t DecodeNext(const char* bytes, size_t count, size_t i, std::u16string& units) const {
        auto b = static_cast<unsigned char>(bytes[i]);
        uint32_t lead = At(entry_.leads)[b];
        if (!lead) {
            units.assign(1, Mapped(Read16(At(entry_.singles + 2 * b))));
            return 1;
        }
        if (i + 1 >= count || bytes[i + 1] == 0) {
            units.assign(1, kUnicodeDefault);
            return 1;
        }
        auto trail = static_cast<unsigned char>(bytes[i + 1]);
        units.assign(1, Mapped(Read16(At(entry_.pairs + 2 * ((lead - 1) * 256 + trail)))));
        return 2;
    }

    UINT number;

private:
    static const uint8_t* At(uint32_t offset) { return ce_code_page_tables + offset; }
    static char16_t Mapped(uint32_t unit) { return unit == kNone ? kUnicodeDefault : static_cast<char16_t>(unit); }

    Entry entry_;
};

CodePages::CodePages() = default;
CodePages::~CodePages() = default;

bool CodePages::Supported(UINT codePage) { return FindTable(codePage).has_value(); }

std::vector<UINT> CodePages::SupportedList() {
    std::vector<UINT> list;
    for (size_t i = 0; i < TableCount(); ++i) list.push_back(EntryAt(i).number);
    return list;
}

bool CodePages::SetAnsi(UINT codePage) {
    if (!Converter(codePage)) return false;
    ansi_ = codePage;
    return true;
}

CodePageConverter* CodePages::Converter(UINT codePage) {
    if (codePage == CP_ACP) codePage = ansi_;
    for (const auto& c : converters_)
        if (c->number == codePage) return c.get();
    auto entry = FindTable(codePage);
    if (!entry) return nullptr;
    converters_.push_back(std::make_unique<CodePageConverter>(*entry));
    return converters_.back().get();
}

int CodePages::ToMultiByte(UINT codePage, const WCHAR* wide, int wideCount, char* out, int outSize,
                           const char* defaultChar, BOOL* usedDefault) {
    CodePageConverter* converter = Converter(codePage);
    if (!converter || !wide || wideCount == 0 || wideCount < -1 || outSize < 0 ||
        (outSize > 0 && !out)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t count = wideCount == -1 ? std::char_traits<char16_t>::length(wide) + 1 : wideCount;
    std::string fallback = defaultChar ? std::string(defaultChar) : std::string("?");
    if (usedDefault) *usedDefault = FALSE;

    int written = 0;
    std::string bytes;
    for (size_t i = 0; i < count;) {
        size_t units = 1;
        if (wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < count && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF)
            units = 2;
        // No mapping in this code page, or only one way (bytes that read back
        // as another character): neither is the character itself.
        if (!converter->Encode(wide + i, units, bytes)) {
            bytes = fallback;
            if (usedDefault) *usedDefault = TRUE;
        }
        i += units;
        if (outSize > 0) {
            if (written + static_cast<int>(bytes.size()) > outSize) {
                SetLastError(ERROR_INSUFFICIENT_BUFFER);
                return 0;
            }
            std::memcpy(out + written, bytes.data(), bytes.size());
        }
        written += static_cast<int>(bytes.size());
    }
    return written;
}

int CodePages::ToWide(UINT codePage, const char* bytes, int byteCount, WCHAR* out, int outCount) {
    CodePageConverter* converter = Converter(codePage);
    if (!converter || !bytes || byteCount == 0 || byteCount < -1 || outCount < 0 ||
        (outCount > 0 && !out)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t count = byteCount == -1 ? std::strlen(bytes) + 1 : byteCount;
    int written = 0;
    std::u16string units;
    for (size_t i = 0; i < count;) {
        i += converter->DecodeNext(bytes, count, i, units);
        int n = static_cast<int>(units.size());
        if (outCount > 0) {
            if (written + n > outCount) {
                SetLastError(ERROR_INSUFFICIENT_BUFFER);
                return 0;
            }
            std::memcpy(out + written, units.data(), units.size() * sizeof(char16_t));
        }
        written += n;
    }
    return written;
}

}  // namespace ce
