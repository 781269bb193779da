// terminal-sim test's reports of whatever a script's path and its run's
// lines hold: the input is the path, the failure's line and the account,
// split at zero bytes. Each script's line stays one line of plain text, the
// TAP result its lines, and the JUnit XML well-formed UTF-8 that XML 1.0 can
// hold.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/suite_reports.h"
#include "text/utf.h"

namespace {

bool PlainLine(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

bool Entity(const std::string& xml, size_t at) {
    for (const char* e : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
        if (xml.compare(at, std::char_traits<char>::length(e), e) == 0) return true;
    return false;
}

// The XML written here: a declaration, then elements whose attribute values
// and text hold markup only as entities, each closed in order.
bool WellFormed(const std::string& xml) {
    size_t i = xml.find("?>\n");
    if (xml.rfind("<?xml ", 0) != 0 || i == std::string::npos) return false;
    std::vector<std::string> open;
    for (i += 3; i < xml.size();) {
        if (xml[i] == '&') {
            if (!Entity(xml, i)) return false;
            ++i;
        } else if (xml[i] == '>' || xml[i] == '"') {
            return false;
        } else if (xml[i] != '<') {
            ++i;
        } else {
            bool closing = xml[i + 1] == '/';
            size_t j = i + 1 + closing, name = j;
            while (j < xml.size() && std::isalpha(static_cast<unsigned char>(xml[j]))) ++j;
            std::string tag = xml.substr(name, j - name);
            while (j < xml.size() && xml[j] == ' ') {
                size_t eq = xml.find("=\"", j);
                if (eq == std::string::npos) return false;
                for (size_t k = j + 1; k < eq; ++k)
                    if (!std::isalpha(static_cast<unsigned char>(xml[k]))) return false;
                for (j = eq + 2; j < xml.size() && xml[j] != '"'; ++j)
                    if (xml[j] == '<' || xml[j] == '>' || xml[j] == '\n' || (xml[j] == '&' && !Entity(xml, j))) return false;
                ++j;
            }
            bool empty = xml.compare(j, 2, "/>") == 0;
            if (!empty && xml.compare(j, 1, ">") != 0) return false;
            if (closing) {
                if (open.empty() || open.back() != tag) return false;
                open.pop_back();
            } else if (!empty) {
                open.push_back(tag);
            }
            i = j + (empty ? 2 : 1);
        }
    }
    return open.empty();
}

// Well-formed UTF-8 of the characters XML 1.0 has, the line end the only control.
bool XmlCharacters(const std::string& xml) {
    auto wide = ce::text::Utf8ToUtf16(xml);
    if (!wide) return false;
    for (char32_t c : ce::text::Utf16ToUtf32(*wide))
        if ((c < 0x20 && c != '\n') || c == 0xFFFE || c == 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && parts.size() < 3)
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(data[i]);
    }
    parts.resize(3);
    terminal::ScriptOutcome failed{{"suite/" + parts[0], parts[0], 0}, false, 0.5, parts[1], parts[2]};
    terminal::ScriptOutcome passed{{parts[0], parts[0], 0}, true, 0, "", ""};
    for (const auto& o : {failed, passed}) {
        if (!PlainLine(terminal::OutcomeLine(o))) std::abort();
        std::string tap = terminal::TapResult(7, o);
        // The result line, and for a failure its YAML block: nothing else.
        if (tap.rfind(o.passed ? "ok 7 - " : "not ok 7 - ", 0) != 0) std::abort();
        size_t lines = 0;
        for (size_t at = 0; at < tap.size(); at = tap.find('\n', at) + 1) ++lines;
        if (lines != (o.passed ? 1u : 5u) || tap.back() != '\n') std::abort();
    }
    std::string xml = terminal::JUnitXml({failed, passed}, terminal::SuiteRun{parts[0], 0, 1});
    if (!WellFormed(xml) || !XmlCharacters(xml)) std::abort();
    return 0;
}
