// Writes the Wine prefix's registry file from its template, with the font
// replacements of the terminal's font table, so that the prefix and the
// host resolve a face alike.
//   make_wine_prefix IN.reg.in OUT.reg
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "wm/dialog_font.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_wine_prefix IN.reg.in OUT.reg\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "make_wine_prefix: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string lines;
    for (const ce::FontReplacement& r : ce::TerminalFonts().replacements)
        lines += "\"" + std::string(r.face) + "\"=\"" + std::string(r.by) + "\"\n";
    if (!lines.empty()) lines.pop_back();
    std::string reg = text.str();
    const std::string mark = "@FONT_REPLACEMENTS@";
    size_t at = reg.find(mark);
    if (at == std::string::npos) {
        std::fprintf(stderr, "make_wine_prefix: %s has no %s\n", argv[1], mark.c_str());
        return 1;
    }
    reg.replace(at, mark.size(), lines);
    std::ofstream out(argv[2], std::ios::binary);
    out << reg;
    return out.good() ? 0 : 1;
}
