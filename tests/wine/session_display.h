// The Wine tests' shared X display, named by the session that started it
// (wine_session.sh). Every Wine process of the suite needs it: the prefix's
// virtual desktop is drawn there, even for a console program.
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

}  // namespace test
