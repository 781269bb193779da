#include "sim/option_table.h"

#include <cstdlib>

#include "kernel/code_page.h"
#include "sim/options.h"
#include "text/excerpt.h"
#include "text/join.h"

namespace terminal {

namespace {

using ce::text::Quoted;
using Result = std::optional<std::string>;

constexpr Modes kRuns{Mode::Run, Mode::Wine};
constexpr Modes kRunsOnTheHost{Mode::Run};

std::string SupportedCodePages() {
    std::vector<std::string> list;
    for (unsigned cp : ce::CodePages::SupportedList()) list.push_back(std::to_string(cp));
    return ce::text::Join(list, ", ");
}

// --absent and --refuse: a device of the table, and for a refusal perhaps one code.
Result Refusal(RunnerOptions& o, const std::string& option, const std::string& value, bool refuses) {
    auto parsed = SimConfig::ParseRefusal(value);
    if (auto* error = std::get_if<std::string>(&parsed)) return option + ": " + *error;
    const auto& [device, code] = std::get<0>(parsed);
    if (refuses) {
        o.config.Refuse(device, code);
    } else if (code) {
        return option + " " + Quoted(value) + ": an absent driver takes no request at all; drop the code";
    } else {
        o.config.absent.insert(device);
    }
    return std::nullopt;
}

Result GivenId(RunnerOptions& o, const std::string& option, const std::string& value, bool hex) {
    o.deviceIdGiven = RunnerOptions::GivenId{option, value, hex};
    return std::nullopt;
}

}  // namespace

const OptionTable& RunnerOptionTable() {
    static const OptionTable table{
        {
            {Mode::Run, "", ProgramArg::Optional, "{option} does not go with a run on this host",
             "one program at a time: {program} is one too many"},
            {Mode::Wine, "--wine", ProgramArg::Required, "{option} does not reach a program under Wine",
             "one program at a time: {program} is one too many"},
            {Mode::Status, "--status", ProgramArg::None, "--status runs no program: it takes only {allowed}",
             "--status runs no program: drop {program}"},
            {Mode::Reset, "--reset", ProgramArg::None, "--reset runs no program: it takes only {allowed}",
             "--reset runs no program: drop {program}"},
            {Mode::Controls, "--controls", ProgramArg::None,
             "--controls PROGRAM lists that program's controls and runs nothing: it takes only {allowed}",
             "--controls PROGRAM lists that program's controls and runs nothing: drop {program}"},
            {Mode::Help, "--help", ProgramArg::None, "", ""},
            {Mode::Version, "--version", ProgramArg::None, "", ""},
        },
        {
            {"--script", "", "FILE", Completion::File, {}, kRuns, false, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 o.script = v;
                 return std::nullopt;
             },
             Section::Scripting,
             "take the user's actions from FILE ('-': standard input), one a line; '#' starts a comment, texts are "
             "JSON strings:\n{actions}\nand checks, which stop the run with status 1 when they do not hold:\n{checks}\n"
             "Checks after the program's end see what it left. An action that doesn't fit the screen stops the run; a "
             "script that ends with a window open closes it as Cancel would. Both end with status 2."},
            {"--controls", "", "PROGRAM", Completion::Program, Mode::Controls, {Mode::Controls}, false, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 if (v.empty()) return name + " needs a program";
                 o.controls = v;
                 return std::nullopt;
             },
             Section::Scripting,
             "list PROGRAM's dialog controls (id, class, tab stop, place in dialog units, text), read from its file, "
             "and run nothing; PROGRAM is a name or a path, as for a run"},
            {"--transcript", "", "FILE", Completion::File, {}, kRuns, false, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 o.transcript = v;
                 return std::nullopt;
             },
             Section::Scripting,
             "write every event of the run as JSON Lines to FILE ('-': standard output). Without it, a readable "
             "account of the run goes to standard output."},

            {"--absent", "", "NAME", Completion::Device, {}, kRuns, true, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) { return Refusal(o, name, v, false); },
             Section::Drivers,
             "the driver NAME is not there: opening it fails"},
            {"--refuse", "", "NAME[:CODE]", Completion::Device, {}, kRuns, true, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) { return Refusal(o, name, v, true); },
             Section::Drivers,
             "the driver NAME opens but refuses every request; with CODE (hex after 0x, or decimal) it refuses only "
             "that control code and takes the others: --refuse FIO1:0xF0072120 refuses the read of the ID\n"
             "NAME is a driver name: {devices}. --absent and --refuse may be repeated."},
            {"--code-page", "", "N", Completion::None, {}, {Mode::Run, Mode::Wine, Mode::Status}, true, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 char* end = nullptr;
                 long cp = std::strtol(v.c_str(), &end, 10);
                 if (v.empty() || *end || cp <= 0 || cp > 65535 || !ce::CodePages::Supported(static_cast<unsigned>(cp)))
                     return "unsupported code page " + Quoted(v) + " (supported: " + SupportedCodePages() + ")";
                 o.config.codePage = static_cast<unsigned>(cp);
                 return std::nullopt;
             },
             Section::Drivers, "the terminal's ANSI code page (default 936; 1252 and the other Windows code pages the host can convert)"},

            // --controls reads no state, but takes the folder a wrapper gives every command.
            {"--state", "", "DIR", Completion::Folder, {}, {Mode::Run, Mode::Wine, Mode::Status, Mode::Reset, Mode::Controls},
             false, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 if (v.empty()) return name + " needs a folder";
                 o.config.stateDir = v;
                 return std::nullopt;
             },
             Section::State,
             "where the terminal keeps its state (default: $XDG_STATE_HOME/terminal-sim, else "
             "~/.local/state/terminal-sim): a file for each device, persisting from run to run:\n{state-files}\n"
             "Runs on one folder at once take turns through its lock file DIR/.lock. A file that holds anything else, "
             "or is not a regular file, is damaged: the run stops with one line and leaves it alone."},
            {"--device-id", "", "TEXT", Completion::None, {}, {Mode::Run, Mode::Wine, Mode::Status}, true, "",
             "--device-id-hex",
             [](RunnerOptions& o, const std::string& name, const std::string& v) { return GivenId(o, name, v, false); },
             Section::State,
             "store the ID TEXT, in the code page, zero-filled to 64 bytes, once the state is found sound, before the "
             "program's dialog opens"},
            {"--device-id-hex", "", "HEX", Completion::None, {}, {Mode::Run, Mode::Wine, Mode::Status}, true, "", "--device-id",
             [](RunnerOptions& o, const std::string& name, const std::string& v) { return GivenId(o, name, v, true); },
             Section::State, "the same, given as hex bytes (\"414243\")"},
            {"--status", "", "", Completion::None, Mode::Status, {Mode::Status}, false, "", "", nullptr, Section::State,
             "show what the state holds, device by device (the ID as text in the code page and as hex), and run "
             "nothing; status 1 when a file of it is damaged"},
            {"--reset", "", "", Completion::None, Mode::Reset, {Mode::Reset}, false, "", "", nullptr, Section::State,
             "put the terminal back to its factory state: remove its state files (nothing else) under the folder's lock"},

            {"--wine", "", "", Completion::None, Mode::Wine, {Mode::Wine}, false, "", "", nullptr, Section::Wine,
             "run PROGRAM.exe, the program's Win32 build, under Wine (/usr/lib/wine/wine64) on the same terminal; the "
             "other options mean the same, but for --fail and --fail-startup, which do not reach it"},
            {"--screenshot", "", "DIR", Completion::Folder, {}, {Mode::Wine}, false, "--wine --script", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 if (v.empty()) return name + " needs a folder";
                 o.screenshots = v;
                 return std::nullopt;
             },
             Section::Wine, "with --wine and --script: DIR/001.png, 002.png, ... the screen when the dialog appears and after each action"},

            {"--fail", "", "CALL:N", Completion::None, {}, kRunsOnTheHost, true, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 auto parsed = SimConfig::ParseFailCall(v);
                 if (auto* error = std::get_if<std::string>(&parsed)) return name + ": " + *error;
                 o.config.failCalls.push_back(std::get<0>(parsed));
                 return std::nullopt;
             },
             Section::Failures,
             "make the N-th call of CALL fail, as a terminal short of memory would (0, FALSE, NULL or "
             "INVALID_HANDLE_VALUE, with ERROR_NOT_ENOUGH_MEMORY); CALL is {calls} (CloseHandle still releases the "
             "handle; Store is a driver's or the HAL's store in the state folder). Calls count from the program's "
             "start; may be repeated. The transcript records each as a fault event."},
            {"--fail-startup", "", "", Completion::None, {}, kRunsOnTheHost, true, "", "",
             [](RunnerOptions& o, const std::string&, const std::string&) -> Result {
                 o.config.failFrameworkStartup = true;
                 return std::nullopt;
             },
             Section::Failures, "make the framework's start-up (AfxWinInit) fail"},

            {"--help", "-h", "", Completion::None, Mode::Help, {Mode::Help}, false, "", "", nullptr, Section::About, "this text"},
            {"--version", "-V", "", Completion::None, Mode::Version, {Mode::Version}, false, "", "", nullptr,
             Section::About, "terminal-sim's version and each program's"},
        },
    };
    return table;
}

const std::vector<SectionText>& HelpSections() {
    static const std::vector<SectionText> sections = {
        {Section::Scripting, "Scripting a run",
         "Scripted runs use terminal time: waits cost no real time. Without a text terminal a run needs --script."},
        {Section::Drivers, "The terminal's drivers", ""},
        {Section::State, "The terminal's state", ""},
        {Section::Wine, "The Win32 build under Wine", ""},
        {Section::Failures, "Testing the program's own failures", ""},
        {Section::About, "", ""},
    };
    return sections;
}

const OptionSpec* OptionTable::Find(std::string_view name) const {
    for (const OptionSpec& o : options)
        if (o.name == name || (!o.shortName.empty() && o.shortName == name)) return &o;
    return nullptr;
}

const ModeSpec& OptionTable::Of(Mode mode) const {
    for (const ModeSpec& m : modes)
        if (m.mode == mode) return m;
    return modes.front();
}

std::vector<const OptionSpec*> OptionTable::Allowed(Mode mode) const {
    std::vector<const OptionSpec*> allowed;
    for (const OptionSpec& o : options)
        if (o.modes.Has(mode) && o.selects != mode) allowed.push_back(&o);
    return allowed;
}

}  // namespace terminal
