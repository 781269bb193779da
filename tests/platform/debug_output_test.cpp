// NKDbgPrintfW's formats, into the terminal's debug output.
#include <gtest/gtest.h>

#include "process/process.h"
#include <windows.h>

namespace {

// A zero %c still puts a zero unit into the output instead of ending it, and a null %s prints
// "(null)".
TEST(DebugOutput, FormatsCharactersStringsAndNumbers) {
    ce::Kernel& sys = ce::Process::Reset().kernel;
    NKDbgPrintfW(u"%c", 0x41);
    NKDbgPrintfW(u"%c", 0);
    NKDbgPrintfW(u"%c", 0xB0);
    NKDbgPrintfW(u"[%s|%d|%u|%x|%04X|%5d|%%]", u"设备", -42, 7u, 255u, 0xABu, 3);
    NKDbgPrintfW(u"%s", static_cast<const char16_t*>(nullptr));
    // Built from a list so the zero unit survives; the five calls' outputs are joined with nothing
    // between them.
    std::u16string expected = {u'A', 0, 0xB0};
    expected += u"[设备|-42|7|ff|00AB|    3|%](null)";
    EXPECT_EQ(sys.debug.All(), expected);
}

}  // namespace
