/*
 * Converts the simulator's settings between a SimConfig and the TERMINAL_SIM_* environment
 * variables, so that one process can pass them on to another. Variables turns the fields into name
 * and value pairs, with no value for a variable that must be absent. Export applies those pairs to
 * the current environment, and Environment builds a child's environment list from a base one.
 * FromEnvironment reads the same variables back, checking them against the device table, the
 * failable calls and the supported code pages, and stops at the first bad one with a message
 * naming the variable. The helpers here write and parse the shared list formats (comma-separated
 * items, "name:code" refusals, hex codes), so what Variables writes, FromEnvironment can read.
 */
#include "sim_config.h"

#include <cstdio>
#include <cstdlib>

#include "kernel/code_page.h"
#include "device_id_input.h"
#include "state/state_dir.h"
#include "text/excerpt.h"

namespace terminal {

namespace {

// Names of the variables that Variables writes and FromEnvironment reads; Environment drops any
// inherited entry with one of these names.
const char kState[] = "TERMINAL_SIM_STATE";
const char kAbsent[] = "TERMINAL_SIM_ABSENT";
const char kRefusing[] = "TERMINAL_SIM_REFUSE";
const char kCodePage[] = "TERMINAL_SIM_CODE_PAGE";
const char kDeviceId[] = "TERMINAL_SIM_DEVICE_ID";
const char kFail[] = "TERMINAL_SIM_FAIL";
const char kScriptFd[] = "TERMINAL_SIM_SCRIPT_FD";
const char kScriptName[] = "TERMINAL_SIM_SCRIPT_NAME";
const char kTranscriptFd[] = "TERMINAL_SIM_TRANSCRIPT_FD";
const char kEmptyTranscript[] = "TERMINAL_SIM_EMPTY_TRANSCRIPT";
const char kNarrationFd[] = "TERMINAL_SIM_NARRATION_FD";
const char kFailStartup[] = "TERMINAL_SIM_FAIL_STARTUP";
const char kScreenshots[] = "TERMINAL_SIM_SCREENSHOTS";
const char kRecordFd[] = "TERMINAL_SIM_RECORD_FD";
const char kDriverFd[] = "TERMINAL_SIM_DRIVER_FD";
const char kRealTime[] = "TERMINAL_SIM_REAL_TIME";
const char kPersonDrives[] = "TERMINAL_SIM_PERSON_DRIVES";

// Joins the formatted items with commas and no trailing separator.
template <typename Items, typename Format>
std::string Join(const Items& items, Format format) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ",") + format(item);
    return out;
}

// Splits on commas and drops empty items, so "a,,b," gives a and b, and an empty list gives
// nothing.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!item.empty()) items.push_back(item);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return items;
}

// A false `set` records the name with no value, which Export unsets and Environment leaves out, so
// a value inherited from the parent cannot survive.
void Put(std::vector<std::pair<std::string, std::optional<std::string>>>& vars, const char* name, const std::string& value,
         bool set) {
    vars.emplace_back(name, set ? std::optional<std::string>(value) : std::nullopt);
}

// Decimal, or hex after "0x"; digits only, no sign.
std::optional<uint64_t> ParseUnsigned(const std::string& text, uint64_t max) {
    // Hex needs at least one digit after the prefix: "0x" alone is read as decimal and rejected at
    // the x.
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    std::string digits = hex ? text.substr(2) : text;
    if (digits.empty()) return std::nullopt;
    uint64_t v = 0, base = hex ? 16 : 10;
    for (char c : digits) {
        int d = (c >= '0' && c <= '9') ? c - '0' : !hex ? -1 : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        // Refuses before multiplying when the result would pass `max`. For max 65535, "65536"
        // fails at its last digit because 6553 > (65535 - 6) / 10 = 6552, while "65535" passes
        // because 6553 is not above 6553.
        if (d < 0 || v > (max - d) / base) return std::nullopt;
        v = v * base + d;
    }
    return v;
}


// Gives two lowercase hex digits per byte, in byte order; the buffer holds the two digits and the
// terminator.
std::string DeviceIdHex(const DeviceIdBytes& id) {
    std::string hex;
    char byte[3];
    for (uint8_t b : id) {
        std::snprintf(byte, sizeof byte, "%02x", b);
        hex += byte;
    }
    return hex;
}

}  // namespace

// The calls ParseFailCall accepts, built once on first use.
const std::vector<std::string>& SimConfig::FailableCalls() {
    static const std::vector<std::string> calls = {"CreateFileW",         "DeviceIoControl",     "CloseHandle",
                                                   "KernelIoControl",     "WideCharToMultiByte", "MultiByteToWideChar",
                                                   "LoadIconW",           "DialogBoxParamW",     "Store"};
    return calls;
}

std::variant<std::pair<std::string, std::optional<uint32_t>>, std::string> SimConfig::ParseRefusal(
    const std::string& text, const DeviceTable& table) {
    // The first device in table order whose name begins the text wins. After the name comes either
    // nothing, meaning refuse everything, or a code with or without a colon, in decimal or 0x hex,
    // up to 32 bits: a device name followed by ":0x10" gives that device and code 16.
    for (const auto& spec : table) {
        const std::string& device = spec.name;
        if (text.compare(0, device.size(), device) != 0) continue;
        std::string rest = text.substr(device.size());
        if (rest.empty()) return std::pair{device, std::optional<uint32_t>()};
        if (rest[0] == ':') rest.erase(0, 1);
        auto code = ParseUnsigned(rest, 0xFFFFFFFFu);
        if (!code)
            return "\"" + ce::text::Excerpt(text) + "\": after " + device +
                   " comes the control code to refuse, such as 0xF0072120";
        return std::pair{device, std::optional<uint32_t>(static_cast<uint32_t>(*code))};
    }
    std::string known;
    for (const auto& spec : table) known += (known.empty() ? "" : ", ") + spec.name;
    return "unknown driver \"" + ce::text::Excerpt(text) + "\" (known: " + known + ")";
}

std::variant<std::pair<std::string, uint64_t>, std::string> SimConfig::ParseFailCall(const std::string& text) {
    // Splits at the last colon, so "CreateFileW:3" means the third call of CreateFileW. Without a
    // colon the whole text is the call's name, and a known name then fails for lack of a count.
    size_t colon = text.rfind(':');
    std::string call = text.substr(0, colon);
    bool known = false;
    for (const auto& c : FailableCalls()) known |= c == call;
    if (!known) {
        std::string list;
        for (const auto& c : FailableCalls()) list += (list.empty() ? "" : ", ") + c;
        return "unknown call \"" + ce::text::Excerpt(call) + "\" to fail (known: " + list + ")";
    }
    auto n = colon == std::string::npos ? std::nullopt : ParseUnsigned(text.substr(colon + 1), 1000000000);
    // Counts start at 1 and go up to a billion; 0 is rejected.
    if (!n || *n == 0)
        return "\"" + ce::text::Excerpt(text) + "\": say which call of " + call + " fails, counting from 1 (" + call + ":1)";
    return std::pair{call, *n};
}

void SimConfig::Refuse(const std::string& name, std::optional<uint32_t> code) {
    // An empty set means every request to the driver is refused. A code is added to the driver's
    // set unless that set is already empty, in which case everything stays refused. No code
    // replaces any listed codes with everything.
    auto it = refusing.find(name);
    if (!code)
        refusing[name].clear();  // every request, whatever was listed before
    else if (it == refusing.end())
        refusing[name] = {*code};
    else if (!it->second.empty())
        it->second.insert(*code);
}

std::string SimConfig::CodeText(uint32_t code) {
    char text[16];
    // Eight uppercase hex digits after 0x: 0x20 gives "0x00000020".
    std::snprintf(text, sizeof text, "0x%08X", code);
    return text;
}

// Does not store the default, and gives "" when there is none.
std::string SimConfig::StatePath() const { return stateDir.empty() ? StateDir::DefaultPath().value_or("") : stateDir; }

// Fills stateDir once from the default so Variables exports it, and leaves a stateDir that is
// already set alone. nullopt means success; a string is the reason it failed.
std::optional<std::string> SimConfig::ResolveStateDir() {
    if (!stateDir.empty()) return std::nullopt;
    auto path = StateDir::DefaultPath();
    if (!path) return std::string("no home folder for the terminal's state (HOME is not set and the password database names none): give --state DIR");
    stateDir = *path;
    return std::nullopt;
}

std::vector<std::pair<std::string, std::optional<std::string>>> SimConfig::Variables() const {
    std::vector<std::pair<std::string, std::optional<std::string>>> vars;
    Put(vars, kState, stateDir, !stateDir.empty());
    Put(vars, kAbsent, Join(absent, [](const std::string& n) { return n; }), !absent.empty());
    std::vector<std::string> refusals;
    for (const auto& [name, codes] : refusing) {
        // A driver without codes goes out as its bare name, meaning every request. A driver with
        // codes gives one "name:0x..." item per code, without doubling a colon the name already
        // ends with. ParseRefusal reads either form back.
        std::string prefix = name.back() == ':' ? name : name + ":";
        if (codes.empty()) refusals.push_back(name);
        for (uint32_t code : codes) refusals.push_back(prefix + CodeText(code));
    }
    Put(vars, kRefusing, Join(refusals, [](const std::string& r) { return r; }), !refusals.empty());
    // The code page is always written, so a child never falls back to its own default.
    Put(vars, kCodePage, std::to_string(codePage), true);
    Put(vars, kDeviceId, deviceId ? DeviceIdHex(*deviceId) : "", deviceId.has_value());
    Put(vars, kFail, Join(failCalls, [](const auto& f) { return f.first + ":" + std::to_string(f.second); }),
               !failCalls.empty());
    Put(vars, kScriptFd, std::to_string(scriptFd), scriptFd >= 0);
    // The script name, the empty-transcript flag, real time and person-drives go out only with the
    // descriptor they belong to; otherwise they are unset.
    Put(vars, kScriptName, scriptName, scriptFd >= 0 && !scriptName.empty());
    Put(vars, kTranscriptFd, std::to_string(transcriptFd), transcriptFd >= 0);
    Put(vars, kEmptyTranscript, "1", transcriptFd >= 0 && emptyTranscript);
    Put(vars, kNarrationFd, std::to_string(narrationFd), narrationFd >= 0);
    Put(vars, kFailStartup, "1", failFrameworkStartup);
    Put(vars, kScreenshots, screenshotDir, !screenshotDir.empty());
    Put(vars, kRecordFd, std::to_string(recordFd), recordFd >= 0);
    Put(vars, kDriverFd, std::to_string(driverFd), driverFd >= 0);
    Put(vars, kRealTime, "1", driverFd >= 0 && realTime);
    Put(vars, kPersonDrives, "1", driverFd >= 0 && personDrives);
    return vars;
}

void SimConfig::Export() const {
    for (const auto& [name, value] : Variables()) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

// Keeps the base entries (a null base is allowed) except any named like one of ours, then adds
// ours that have a value, so each of our variables appears at most once.
std::vector<std::string> SimConfig::Environment(char** base) const {
    auto vars = Variables();
    std::vector<std::string> env;
    for (char** e = base; e && *e; ++e) {
        std::string_view entry(*e);
        bool ours = false;
        for (const auto& [name, value] : vars) ours |= entry.starts_with(name + "=");
        if (!ours) env.emplace_back(entry);
    }
    for (const auto& [name, value] : vars)
        if (value) env.push_back(name + "=" + *value);
    return env;
}

std::variant<SimConfig, std::string> SimConfig::FromEnvironment(const DeviceTable& table) {
    SimConfig c;
    // Each error is prefixed with its variable's name, e.g. "TERMINAL_SIM_FAIL: unknown call ...".
    // A variable that is not set leaves the SimConfig default.
    auto bad = [](const char* var, const std::string& why) { return std::string(var) + ": " + why; };
    if (const char* s = std::getenv(kState)) c.stateDir = s;
    if (const char* list = std::getenv(kAbsent))
        for (const auto& name : Split(list)) {
            // Each named driver must be in the table; the first unknown one fails the whole
            // variable.
            if (!FindDevice(table, name)) return bad(kAbsent, "unknown driver \"" + ce::text::Excerpt(name) + "\"");
            c.absent.insert(name);
        }
    if (const char* list = std::getenv(kRefusing))
        for (const auto& item : Split(list)) {
            auto parsed = ParseRefusal(item, table);
            if (auto* error = std::get_if<std::string>(&parsed)) return bad(kRefusing, *error);
            const auto& [name, code] = std::get<0>(parsed);
            // Goes through Refuse so repeated items for one driver merge, and a bare name wins
            // over codes.
            c.Refuse(name, code);
        }
    if (const char* list = std::getenv(kFail))
        for (const auto& item : Split(list)) {
            auto parsed = ParseFailCall(item);
            if (auto* error = std::get_if<std::string>(&parsed)) return bad(kFail, *error);
            c.failCalls.push_back(std::get<0>(parsed));
        }
    if (const char* cp = std::getenv(kCodePage)) {
        auto v = ParseUnsigned(cp, 65535);
        // Must be a number no higher than 65535 and a page that CodePages supports.
        if (!v || !ce::CodePages::Supported(static_cast<unsigned>(*v)))
            return bad(kCodePage, "not a supported code page: " + ce::text::Excerpt(cp));
        c.codePage = static_cast<unsigned>(*v);
    }
    if (const char* hex = std::getenv(kDeviceId)) {
        auto id = DeviceIdFromHex(hex);
        if (auto* error = std::get_if<std::string>(&id)) return bad(kDeviceId, *error);
        c.deviceId = std::get<DeviceIdBytes>(id);
    }
    // Each descriptor variable must be a plain number up to 2^20 (1048576); its field changes only
    // when the variable is set.
    for (auto [var, fd] : {std::pair{kScriptFd, &c.scriptFd}, std::pair{kTranscriptFd, &c.transcriptFd},
                           std::pair{kNarrationFd, &c.narrationFd}, std::pair{kRecordFd, &c.recordFd}, std::pair{kDriverFd, &c.driverFd}}) {
        const char* text = std::getenv(var);
        if (!text) continue;
        auto v = ParseUnsigned(text, 1 << 20);
        if (!v) return bad(var, "not a file descriptor: " + ce::text::Excerpt(text));
        *fd = static_cast<int>(*v);
    }
    if (const char* name = std::getenv(kScriptName)) c.scriptName = name;
    // A flag is on only for exactly "1"; any other value turns it off.
    if (const char* empty = std::getenv(kEmptyTranscript)) c.emptyTranscript = std::string(empty) == "1";
    if (const char* fail = std::getenv(kFailStartup)) c.failFrameworkStartup = std::string(fail) == "1";
    if (const char* folder = std::getenv(kScreenshots)) c.screenshotDir = folder;
    if (const char* real = std::getenv(kRealTime)) c.realTime = std::string(real) == "1";
    if (const char* person = std::getenv(kPersonDrives)) c.personDrives = std::string(person) == "1";
    return c;
}

}  // namespace terminal
