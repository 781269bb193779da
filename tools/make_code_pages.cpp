// Writes the terminal's code-page tables, read from ICU's copies of
// Microsoft's tables at build time, so that a run needs no converter library:
//   make_code_pages OUT.bin
// For each code page, as Windows converts with it:
//   - what each single byte decodes to, and which bytes lead a pair;
//   - what each lead byte with each trail byte decodes to;
//   - the characters that encode to bytes decoding back to them, and those bytes.
// Layout (little-endian): "CPT1", count; then per code page its number and
// the offsets and counts of its arrays (see platform/kernel/code_page.cpp).
#include <unicode/ucnv.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct CodePageName {
    uint32_t number;
    const char* icuName;
};

// ICU's names for Microsoft's tables (glibc's iconv tables differ from them:
// no U+20AC at 0x80 in 936, 0x81, 0x8D, 0x8F, 0x90 and 0x9D of 1252 undefined).
const CodePageName kCodePages[] = {
    {437, "ibm-437_P100-1995"},   {850, "ibm-850_P100-1995"},   {874, "windows-874-2000"},
    {932, "ibm-943_P15A-2003"},   {936, "windows-936-2000"},    {949, "windows-949-2000"},
    {950, "windows-950-2000"},    {1250, "ibm-5346_P100-1998"}, {1251, "ibm-5347_P100-1998"},
    {1252, "ibm-5348_P100-1997"}, {1253, "ibm-5349_P100-1998"}, {1254, "ibm-5350_P100-1998"},
    {1255, "ibm-9447_P100-2002"}, {1256, "ibm-9448_X100-2005"}, {1257, "ibm-9449_P100-2002"},
    {1258, "ibm-5354_P100-1998"},
};

constexpr char16_t kNone = 0xFFFF;     // no mapping: the byte or pair decodes to '?'
constexpr char16_t kDefault = u'?';

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "make_code_pages: %s\n", why.c_str());
    std::exit(1);
}

// Bytes to units with ICU, stopping at anything without a mapping.
UErrorCode Decode(UConverter* c, const char* bytes, int32_t count, std::u16string& units) {
    ucnv_resetToUnicode(c);
    char16_t buffer[8];
    UErrorCode error = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(c, buffer, 8, bytes, count, &error);
    units.assign(buffer, U_SUCCESS(error) ? n : 0);
    return error;
}

struct Table {
    uint32_t number = 0;
    std::vector<char16_t> singles = std::vector<char16_t>(256, kNone);
    std::vector<uint8_t> leadIndex = std::vector<uint8_t>(256, 0);  // 0: no lead; else 1 + its row
    std::vector<char16_t> pairs;                                     // 256 a lead byte's row
    std::vector<std::pair<char16_t, std::string>> encoded;           // in the order of the units

    // What the bytes decode to as Windows decodes them (see DecodeNext).
    std::u16string DecodeAll(const std::string& bytes) const {
        std::u16string out;
        for (size_t i = 0; i < bytes.size();) {
            auto b = static_cast<unsigned char>(bytes[i]);
            if (!leadIndex[b]) {
                out += singles[b] == kNone ? kDefault : singles[b];
                ++i;
            } else if (i + 1 >= bytes.size() || bytes[i + 1] == 0) {
                out += kDefault;
                ++i;
            } else {
                char16_t u = pairs[(leadIndex[b] - 1) * 256 + static_cast<unsigned char>(bytes[i + 1])];
                out += u == kNone ? kDefault : u;
                i += 2;
            }
        }
        return out;
    }
};

Table Read(const CodePageName& cp) {
    UErrorCode error = U_ZERO_ERROR;
    UConverter* c = ucnv_open(cp.icuName, &error);
    if (U_FAILURE(error) || !c) Fail(std::string("ICU has no table ") + cp.icuName);
    ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    Table t;
    t.number = cp.number;
    std::u16string units;
    for (int b = 0; b < 256; ++b) {
        char byte = static_cast<char>(b);
        UErrorCode result = Decode(c, &byte, 1, units);
        if (result == U_TRUNCATED_CHAR_FOUND) {
            t.leadIndex[b] = static_cast<uint8_t>(t.pairs.size() / 256 + 1);
            t.pairs.resize(t.pairs.size() + 256, kNone);
        } else if (U_SUCCESS(result) && units.size() == 1) {
            t.singles[b] = units[0];
        } else if (U_SUCCESS(result) && units.size() > 1) {
            Fail("a byte of " + std::to_string(cp.number) + " decodes to more than one unit");
        }
    }
    for (int lead = 0; lead < 256; ++lead) {
        if (!t.leadIndex[lead]) continue;
        for (int trail = 1; trail < 256; ++trail) {
            char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            if (U_FAILURE(Decode(c, pair, 2, units)) || units.empty()) continue;
            if (units.size() > 1) Fail("a pair of " + std::to_string(cp.number) + " decodes to more than one unit");
            t.pairs[(t.leadIndex[lead] - 1) * 256 + trail] = units[0];
        }
    }
    // A character encodes when ICU has bytes for it that decode back to it:
    // a mapping one way only is no mapping of the character itself.
    for (uint32_t u = 0; u < 0x10000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        char16_t unit = static_cast<char16_t>(u);
        char buffer[16];
        ucnv_resetFromUnicode(c);
        error = U_ZERO_ERROR;
        int32_t n = ucnv_fromUChars(c, buffer, sizeof buffer, &unit, 1, &error);
        if (U_FAILURE(error) || n <= 0) continue;
        std::string bytes(buffer, n);
        if (bytes.size() > 2) Fail("a character of " + std::to_string(cp.number) + " encodes to more than two bytes");
        if (t.DecodeAll(bytes) == std::u16string(1, unit)) t.encoded.emplace_back(unit, bytes);
    }
    ucnv_close(c);
    return t;
}

void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) Fail("usage: make_code_pages OUT.bin");
    std::vector<Table> tables;
    for (const auto& cp : kCodePages) tables.push_back(Read(cp));

    // The header, then each table's arrays.
    const uint32_t kEntry = 7 * 4;
    std::string header = "CPT1", data;
    Put32(header, static_cast<uint32_t>(tables.size()));
    uint32_t base = static_cast<uint32_t>(header.size() + tables.size() * kEntry);
    for (const Table& t : tables) {
        uint32_t singles = base + static_cast<uint32_t>(data.size());
        for (char16_t u : t.singles) Put16(data, u);
        uint32_t leads = base + static_cast<uint32_t>(data.size());
        data.append(t.leadIndex.begin(), t.leadIndex.end());
        uint32_t pairs = base + static_cast<uint32_t>(data.size());
        for (char16_t u : t.pairs) Put16(data, u);
        uint32_t encoded = base + static_cast<uint32_t>(data.size());
        // Each: the unit, its length in bytes (1 or 2), and its two bytes.
        for (const auto& [unit, bytes] : t.encoded) {
            Put16(data, unit);
            data += static_cast<char>(bytes.size());
            data += bytes[0];
            data += bytes.size() > 1 ? bytes[1] : '\0';
            data += '\0';
        }
        Put32(header, t.number);
        Put32(header, singles);
        Put32(header, leads);
        Put32(header, pairs);
        Put32(header, static_cast<uint32_t>(t.pairs.size() / 256));
        Put32(header, encoded);
        Put32(header, static_cast<uint32_t>(t.encoded.size()));
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) Fail(std::string("cannot write ") + argv[1]);
    std::string all = header + data;
    bool ok = std::fwrite(all.data(), 1, all.size(), out) == all.size();
    ok = std::fclose(out) == 0 && ok;
    if (!ok) Fail(std::string("cannot write ") + argv[1]);
    return 0;
}
