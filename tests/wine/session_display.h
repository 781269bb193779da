// The Wine tests' shared X display, named by the session that started it
// (wine_session.sh). Every Wine process of the suite needs it: the prefix's
// virtual desktop is drawn there, even for a console program. And the Win32
// programs of the tests run under the session's Wine.
#pragma once
#include <cstdlib>
#include <string>

#include "support/run.h"

namespace test {

inline void UseTheWineSessionsDisplay() {
    std::string display = ReadFile(std::string(WINE_SESSION) + "/display");
    while (!display.empty() && display.back() == '\n') display.pop_back();
    setenv("DISPLAY", display.c_str(), 1);
}

// Runs a Win32 program of the tests under the session's Wine, in the locale
// whose ANSI code page is `codePage` (936 or 1252): its status, and what it
// printed in `out`. Its output goes through a file: the services Wine
// starts keep the descriptors they inherit.
inline RunResult RunUnderWine(const std::string& exe, unsigned codePage, std::string& out) {
    UseTheWineSessionsDisplay();
    std::string locale = codePage == 936 ? "zh_CN.UTF-8" : "en_US.UTF-8";
    TempDir dir;
    std::string file = dir.path() + "/out.txt";
    RunResult run = RunCommand({"/bin/sh", "-c", "exec \"$0\" \"$1\" >\"$2\" 2>/dev/null </dev/null", WINE64, exe, file}, "",
                               {"LANG=" + locale, "LC_ALL=" + locale});
    out = ReadFile(file);
    return run;
}

}  // namespace test
