#include "kernel/code_page.h"

#include <unicode/ucnv.h>

#include <cstring>
#include <string>
#include <string_view>

namespace ce {

namespace {

struct CodePageName {
    UINT number;
    const char* icuName;
};

// Code pages a terminal can be set to, by ICU's names for Microsoft's tables
// (glibc's iconv tables differ from them: it has no U+20AC at 0x80 in 936 and
// leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D of 1252 undefined).
const CodePageName kCodePages[] = {
    {437, "ibm-437_P100-1995"},   {850, "ibm-850_P100-1995"},   {874, "windows-874-2000"},
    {932, "ibm-943_P15A-2003"},   {936, "windows-936-2000"},    {949, "windows-949-2000"},
    {950, "windows-950-2000"},    {1250, "ibm-5346_P100-1998"}, {1251, "ibm-5347_P100-1998"},
    {1252, "ibm-5348_P100-1997"}, {1253, "ibm-5349_P100-1998"}, {1254, "ibm-5350_P100-1998"},
    {1255, "ibm-9447_P100-2002"}, {1256, "ibm-9448_X100-2005"}, {1257, "ibm-9449_P100-2002"},
    {1258, "ibm-5354_P100-1998"},
};

const char* IcuName(UINT number) {
    for (const auto& cp : kCodePages)
        if (cp.number == number) return cp.icuName;
    return nullptr;
}

// What a byte the code page cannot decode becomes, as Windows decodes it.
constexpr char16_t kUnicodeDefault = u'?';

}  // namespace

// One code page's tables. Conversions stop at the first character without a
// mapping, so that this code, not ICU's substitution, decides what it becomes.
class CodePageConverter {
public:
    explicit CodePageConverter(UINT number) : number(number) {
        const char* name = IcuName(number);
        UErrorCode error = U_ZERO_ERROR;
        if (name) converter_ = ucnv_open(name, &error);
        if (U_FAILURE(error) && converter_) {
            ucnv_close(converter_);
            converter_ = nullptr;
        }
        if (!converter_) return;
        ucnv_setToUCallBack(converter_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
        ucnv_setFromUCallBack(converter_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
        for (int b = 0; b < 256; ++b) {
            char byte = static_cast<char>(b);
            UErrorCode result = Decode(&byte, 1, singles_[b]);
            leads_[b] = result == U_TRUNCATED_CHAR_FOUND;
            if (U_FAILURE(result)) singles_[b].clear();
        }
    }
    ~CodePageConverter() {
        if (converter_) ucnv_close(converter_);
    }
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    bool ok() const { return converter_ != nullptr; }

    // The bytes of one character (one unit, or a surrogate pair); false when
    // the code page has no mapping for it. ICU writes nothing, and reports
    // success, for a default-ignorable character it lacks: no mapping either.
    bool Encode(const char16_t* units, size_t count, std::string& bytes) {
        ucnv_resetFromUnicode(converter_);
        char buffer[16];
        UErrorCode error = U_ZERO_ERROR;
        int32_t n = ucnv_fromUChars(converter_, buffer, sizeof buffer, units, static_cast<int32_t>(count), &error);
        if (U_FAILURE(error) || n <= 0) return false;
        bytes.assign(buffer, n);
        return true;
    }

    // Decodes the character at bytes[i] as Windows does; how many bytes it
    // took. A lead byte takes the next byte with it whatever that is, except
    // a zero byte (the end of a text), and a pair without a mapping, a lone
    // lead byte or a byte without a mapping become '?'.
    size_t DecodeNext(const char* bytes, size_t count, size_t i, std::u16string& units) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (!leads_[b]) {
            units = singles_[b].empty() ? std::u16string(1, kUnicodeDefault) : singles_[b];
            return 1;
        }
        if (i + 1 >= count || bytes[i + 1] == 0) {
            units.assign(1, kUnicodeDefault);
            return 1;
        }
        if (U_FAILURE(Decode(bytes + i, 2, units)) || units.empty()) units.assign(1, kUnicodeDefault);
        return 2;
    }

    UINT number;

private:
    UErrorCode Decode(const char* bytes, size_t count, std::u16string& units) {
        ucnv_resetToUnicode(converter_);
        char16_t buffer[8];
        UErrorCode error = U_ZERO_ERROR;
        int32_t n = ucnv_toUChars(converter_, buffer, 8, bytes, static_cast<int32_t>(count), &error);
        units.assign(buffer, U_SUCCESS(error) ? n : 0);
        return error;
    }

    UConverter* converter_ = nullptr;
    std::u16string singles_[256];
    bool leads_[256] = {};
};

namespace {

// Whether `bytes` decode, as ToWide decodes them, to exactly `unit`.
bool ReadsBackAs(CodePageConverter& converter, const std::string& bytes, std::u16string_view unit) {
    std::u16string all, one;
    for (size_t i = 0; i < bytes.size();) {
        i += converter.DecodeNext(bytes.data(), bytes.size(), i, one);
        all += one;
    }
    return all == unit;
}

}  // namespace

CodePages::CodePages() = default;
CodePages::~CodePages() = default;

bool CodePages::Supported(UINT codePage) {
    if (!IcuName(codePage)) return false;
    CodePageConverter probe(codePage);
    return probe.ok();
}

std::vector<UINT> CodePages::SupportedList() {
    std::vector<UINT> list;
    for (const auto& cp : kCodePages)
        if (Supported(cp.number)) list.push_back(cp.number);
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
    if (!IcuName(codePage)) return nullptr;
    auto converter = std::make_unique<CodePageConverter>(codePage);
    if (!converter->ok()) return nullptr;
    converters_.push_back(std::move(converter));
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
        if (!converter->Encode(wide + i, units, bytes) ||
            !ReadsBackAs(*converter, bytes, std::u16string_view(wide + i, units))) {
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
