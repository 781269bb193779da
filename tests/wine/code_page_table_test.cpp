// The host's code pages held against Wine's, table for table: every byte and
// every pair decoded, every BMP character encoded. Wine writes a look-alike
// for a character a code page lacks ('A' for U+0100 in 1252, as desktop
// Windows does); the terminal stores only the character itself, so where
// Wine's bytes don't read back as the character the host must give the
// default character instead.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "bridge/wire.h"
#include "process/process.h"
#include "support/run.h"
#include "wine/session_display.h"
#include <windows.h>

namespace {

struct WineTables {
    std::map<std::string, std::u16string> decoded;  // bytes (hex) -> units
    std::map<char16_t, std::string> encoded;        // unit -> bytes, "" for the default character
};

// Bytes as the wire writes them: the one spelling the tables are looked up by.
std::string Hex(const std::string& bytes) { return ce::bridge::Hex(bytes.data(), bytes.size()); }

std::string Bytes(std::string_view hex) {
    auto bytes = ce::bridge::Unhex(hex).value_or(std::vector<uint8_t>{});
    return std::string(bytes.begin(), bytes.end());
}

WineTables ReadTables(const std::string& text, UINT codePage) {
    WineTables tables;
    std::istringstream lines(text);
    std::string line, kind, key, word;
    std::getline(lines, line);
    EXPECT_EQ(line, "acp " + std::to_string(codePage)) << "Wine runs another code page";
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        words >> kind >> key;
        if (kind == "d") {
            std::u16string& units = tables.decoded[Hex(Bytes(key))];
            while (words >> word) units += static_cast<char16_t>(std::stoul(word, nullptr, 16));
        } else {
            std::string bytes;
            bool usedDefault = false;
            while (words >> word) {
                if (word == "default") usedDefault = true;
                else bytes += static_cast<char>(std::stoul(word, nullptr, 16));
            }
            tables.encoded[static_cast<char16_t>(std::stoul(key, nullptr, 16))] = usedDefault ? "" : bytes;
        }
    }
    return tables;
}

class CodePageTables : public ::testing::TestWithParam<UINT> {};

TEST_P(CodePageTables, AgreeWithWine) {
    const UINT codePage = GetParam();
    std::string table;
    test::RunResult wine = test::RunUnderWine(CODE_PAGE_TABLE, codePage, table);
    ASSERT_EQ(wine.status, 0) << wine.err;
    WineTables tables = ReadTables(table, codePage);
    ASSERT_EQ(tables.encoded.size(), 0xFFFFu - 0x800u) << "the table ends early";

    ce::Process::Reset();
    ce::CodePages& pages = ce::Kernel::Get().codePages;
    ASSERT_TRUE(pages.SetAnsi(codePage));
    for (const auto& [key, expected] : tables.decoded) {
        std::string bytes = Bytes(key);
        char16_t units[8];
        int n = pages.ToWide(CP_ACP, bytes.data(), static_cast<int>(bytes.size()), units, 8);
        ASSERT_EQ(std::u16string(units, n), expected) << "decoding " << key;
    }
    for (const auto& [unit, wineBytes] : tables.encoded) {
        auto back = tables.decoded.find(Hex(wineBytes));
        bool roundTrip = !wineBytes.empty() && back != tables.decoded.end() && back->second == std::u16string(1, unit);
        char bytes[8];
        BOOL usedDefault = FALSE;
        int n = pages.ToMultiByte(CP_ACP, &unit, 1, bytes, sizeof bytes, nullptr, &usedDefault);
        std::string host = usedDefault ? "" : std::string(bytes, n);
        ASSERT_EQ(Hex(host), roundTrip ? Hex(wineBytes) : "")
            << "encoding U+" << std::hex << static_cast<int>(unit) << " (Wine: " << Hex(wineBytes) << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Wine, CodePageTables, ::testing::Values(936u, 1252u),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
