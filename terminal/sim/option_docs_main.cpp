// terminal-sim-docs: writes the man page and the bash completion from
// terminal-sim's tables at build time, so that they list what --help lists.
//   terminal-sim-docs man TEMPLATE OUT VERSION   fills @SYNOPSIS@, @OPTIONS@,
//       @SCRIPT_VERBS@, @STATE_FILES@, @PROGRAMS@ and @PROJECT_VERSION@
//   terminal-sim-docs completion OUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "devices/terminal_devices.h"
#include "sim/option_docs.h"

namespace {

// The programs a user gets: the tests' own are never installed.
std::vector<terminal::ProgramSpec> Installed() {
    std::vector<terminal::ProgramSpec> installed;
    for (const auto& p : terminal::TerminalPrograms())
        if (!p.testOnly) installed.push_back(p);
    return installed;
}

bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

// Every mark replaced; a mark on a line of its own stands for whole lines.
std::string Filled(std::string text, const std::string& mark, const std::string& by) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
        bool line = (at == 0 || text[at - 1] == '\n') && text.compare(at + mark.size(), 1, "\n") == 0;
        text.replace(at, mark.size() + (line && !by.empty() && by.back() == '\n' ? 1 : 0), by);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string what = argc > 1 ? argv[1] : "";
    if (what == "man" && argc == 5) {
        std::ifstream in(argv[2], std::ios::binary);
        std::stringstream page;
        page << in.rdbuf();
        if (!in) {
            std::fprintf(stderr, "terminal-sim-docs: cannot read %s\n", argv[2]);
            return 2;
        }
        std::string text = page.str();
        text = Filled(text, "@SYNOPSIS@", terminal::ManSynopsis());
        text = Filled(text, "@OPTIONS@", terminal::ManOptions(terminal::TerminalDevices()));
        text = Filled(text, "@SCRIPT_VERBS@", terminal::ManScriptVerbs());
        text = Filled(text, "@PROGRAMS@", terminal::ManPrograms(Installed()));
        std::string files;
        for (const auto& d : terminal::TerminalDevices()) files += d.file + ", ";
        text = Filled(text, "@STATE_FILES@", files + "and the lock file .lock");
        text = Filled(text, "@PROJECT_VERSION@", argv[4]);
        return Write(argv[3], text) ? 0 : 2;
    }
    if (what == "completion" && argc == 3)
        return Write(argv[2], terminal::BashCompletion(terminal::TerminalDevices(), Installed())) ? 0 : 2;
    std::fprintf(stderr, "usage: terminal-sim-docs man TEMPLATE OUT VERSION | completion OUT\n");
    return 2;
}
