#include "sim/suite_reports.h"

#include <cstdio>

#include "text/excerpt.h"

namespace terminal {

namespace {

using ce::text::Shown;

std::string Seconds(double seconds, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, seconds);
    return text;
}

// What a run printed, safe to pass on: a control, a stray byte or a format
// character escaped as a person is shown it. The runs escape what they
// print already, so a backslash is left as it is, not escaped again.
std::string Safe(std::string_view text) {
    std::string out;
    size_t start = 0;
    for (size_t slash = text.find('\\'); ; slash = text.find('\\', start)) {
        out += Shown(text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return out;
        out += '\\';
        start = slash + 1;
    }
}

// Text as XML 1.0 holds it: what a person is shown of it (no control but the
// line ends, no stray byte, no lone surrogate), with U+FFFE and U+FFFF,
// which XML has no room for, escaped too, and the markup characters as
// entities. Nothing is in CDATA, so "]]>" is plain text.
std::string Xml(const std::string& text, bool keepLines) {
    std::string shown;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = keepLines ? text.find('\n', start) : std::string::npos;
        if (end == std::string::npos) end = text.size();
        shown += Safe(std::string_view(text).substr(start, end - start));
        if (end < text.size()) shown += '\n';
        start = end + 1;
    }
    std::string out;
    for (size_t i = 0; i < shown.size(); ++i) {
        char c = shown[i];
        if (shown.compare(i, 3, "\xEF\xBF\xBE") == 0 || shown.compare(i, 3, "\xEF\xBF\xBF") == 0) {
            out += shown[i + 2] == '\xBE' ? "\\ufffe" : "\\uffff";
            i += 2;
            continue;
        }
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Attribute(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + Xml(value, false) + "\""; }

// A TAP description: one line, and no '#', which would start a directive.
std::string TapDescription(const std::string& path) {
    std::string out;
    for (char c : Shown(path)) {
        if (c == '#') out += '\\';
        out += c;
    }
    return out;
}

// A YAML string that reads back as `text` made safe: double-quoted, with
// its quotes and backslashes escaped.
std::string YamlQuoted(const std::string& text) {
    std::string out = "\"";
    for (char c : Safe(text)) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string OutcomeLine(const ScriptOutcome& o) {
    std::string line = (o.passed ? "ok " : "FAIL ") + Shown(o.script.path) + " (" + Seconds(o.seconds, "%.3f") + " s)";
    if (!o.passed) line += ": " + Safe(o.reason);
    return line;
}

std::string JUnitClassName(const SuiteScript& script) {
    size_t slash = script.relative.rfind('/');
    if (slash == std::string::npos) return "";
    std::string name = script.relative.substr(0, slash);
    for (char& c : name)
        if (c == '/') c = '.';
    return name;
}

std::string JUnitTestName(const SuiteScript& script) {
    std::string name = script.relative.substr(script.relative.rfind('/') + 1);
    constexpr std::string_view kSuffix = ".script";
    if (name.size() > kSuffix.size() && name.ends_with(kSuffix)) name.resize(name.size() - kSuffix.size());
    return name;
}

std::string JUnitXml(const std::vector<ScriptOutcome>& outcomes, const SuiteRun& run) {
    size_t failed = 0;
    for (const auto& o : outcomes) failed += !o.passed;
    char stamp[32] = "";
    std::tm utc{};
    if (gmtime_r(&run.started, &utc)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    std::string counts = Attribute("tests", std::to_string(outcomes.size())) + Attribute("failures", std::to_string(failed)) +
                         Attribute("errors", "0") + Attribute("skipped", "0") + Attribute("time", Seconds(run.seconds, "%.3f"));
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites" + Attribute("name", run.name) + counts + ">\n";
    xml += "  <testsuite" + Attribute("name", run.name) + counts + Attribute("timestamp", stamp) + ">\n";
    for (const auto& o : outcomes) {
        xml += "    <testcase" + Attribute("classname", JUnitClassName(o.script)) + Attribute("name", JUnitTestName(o.script)) +
               Attribute("file", o.script.path) + Attribute("time", Seconds(o.seconds, "%.3f"));
        if (o.passed) {
            xml += "/>\n";
            continue;
        }
        xml += ">\n      <failure" + Attribute("message", o.reason) + Attribute("type", "failed") + ">" + Xml(o.account, true) +
               "</failure>\n    </testcase>\n";
    }
    return xml + "  </testsuite>\n</testsuites>\n";
}

std::string TapPlan(size_t count, const std::string& skipReason) {
    std::string plan = "TAP version 13\n1.." + std::to_string(count);
    if (count == 0 && !skipReason.empty()) plan += " # SKIP " + TapDescription(skipReason);
    return plan + "\n";
}

std::string TapResult(size_t number, const ScriptOutcome& o) {
    std::string line = std::string(o.passed ? "ok " : "not ok ") + std::to_string(number) + " - " + TapDescription(o.script.path) + "\n";
    if (o.passed) return line;
    return line + "  ---\n  message: " + YamlQuoted(o.reason) + "\n  duration_ms: " + Seconds(o.seconds * 1000, "%.0f") +
           "\n  ...\n";
}

}  // namespace terminal
