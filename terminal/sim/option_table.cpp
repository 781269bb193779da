/*
 * Holds the one table of terminal-sim's modes and options, the titles and texts of the help
 * sections, and the three lookups over the table. Each option row pairs what the documents print
 * (value name, completion kind, section, help) with what the parser checks: the mode it selects,
 * the modes it may appear in, its shaping, needs and conflicts. Each row also has an apply
 * function that writes the value into RunnerOptions and returns an error text, or nothing when it
 * succeeds. The table and the sections are function-local statics, built on the first call and
 * returned by reference, so the pointers that Find and Allowed return stay valid for the rest of
 * the run. The apply functions share the helpers below for number ranges, refusals and IDs.
 */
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

// The modes that run one program, on the host or under Wine; --script and --screenshot take only
// these.
constexpr Modes kRuns{Mode::Run, Mode::Wine};
// What shapes a run shapes each of a suite's too.
constexpr Modes kShaped{Mode::Run, Mode::Wine, Mode::Test, Mode::Serve};
// Like kShaped but without Wine; only --fail and --fail-startup use it, and their help says they
// do not reach a program under Wine.
constexpr Modes kShapedOnTheHost{Mode::Run, Mode::Test, Mode::Serve};
// kShaped plus Status, so --device-id and --device-id-hex are also accepted with --status.
constexpr Modes kShapedOrShown{Mode::Run, Mode::Wine, Mode::Test, Mode::Serve, Mode::Status};
// kShapedOrShown plus Controls; only --code-page uses it, and the --controls help gives pixel
// places under the code page's font.
constexpr Modes kCodePageModes{Mode::Run, Mode::Wine, Mode::Test, Mode::Serve, Mode::Status, Mode::Controls};

// Built on each call, and only when --code-page's error message needs it. The numbers are decimal,
// joined by ", ": a list of 936 and 1252 gives "936, 1252".
std::string SupportedCodePages() {
    std::vector<std::string> list;
    for (unsigned cp : ce::CodePages::SupportedList()) list.push_back(std::to_string(cp));
    return ce::text::Join(list, ", ");
}

// --absent and --refuse: a device of the table, and for a refusal perhaps one code.
Result Refusal(RunnerOptions& o, const std::string& option, const std::string& value, bool refuses) {
    // ParseRefusal yields either an error text or a device with an optional code. The error is
    // prefixed with the option as given, so a bad --absent reads "--absent: ...".
    auto parsed = SimConfig::ParseRefusal(value);
    if (auto* error = std::get_if<std::string>(&parsed)) return option + ": " + *error;
    const auto& [device, code] = std::get<0>(parsed);
    // --refuse passes the device and its code, if any, to Refuse. --absent rejects a code because
    // an absent driver takes no requests; without a code, the device joins the absent set. The
    // parser later rejects a device that is both absent and refusing.
    if (refuses) {
        o.config.Refuse(device, code);
    } else if (code) {
        return option + " " + Quoted(value) + ": an absent driver takes no request at all; drop the code";
    } else {
        o.config.absent.insert(device);
    }
    return std::nullopt;
}

// A whole number from `min` to `max`, all of `text`.
std::optional<unsigned> Number(const std::string& text, unsigned min, unsigned max) {
    // Rejects empty text, any character that is not an ASCII digit (so no sign, space or hex), and
    // more than nine digits. Nine digits are at most 999,999,999, so stoul cannot overflow and the
    // value fits a 32-bit unsigned. Leading zeros are kept: "007" gives 7.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    unsigned n = static_cast<unsigned>(std::stoul(text));
    // Both bounds are inclusive: Number("1024", 1, 1024) gives 1024, while Number("0", 1, 1024)
    // and Number("1025", 1, 1024) give nothing.
    if (n < min || n > max) return std::nullopt;
    return n;
}

// Only records which option gave the ID, its raw value and whether it is hex. ParseRunnerOptions
// decodes it after every option has been applied, because a text ID depends on the code page, and
// --code-page may come later. A second one of the same option overwrites the first.
Result GivenId(RunnerOptions& o, const std::string& option, const std::string& value, bool hex) {
    o.deviceIdGiven = RunnerOptions::GivenId{option, value, hex};
    return std::nullopt;
}

}  // namespace

// The mode rows come first, and Run must stay first because Of falls back to modes.front(). Test's
// strayProgram is empty because the parser never reads it for a Paths mode. Help's and Version's
// texts are empty because Scan answers those modes before any check. Option rows follow
// OptionSpec's field order: name, short name, value name, completion, selected mode, allowed
// modes, shaping, needs, conflicts, apply, section, help.
const OptionTable& RunnerOptionTable() {
    static const OptionTable table{
        {
            {Mode::Run, "", ProgramArg::Optional, "{option} does not go with a run on this host",
             "one program at a time: {program} is one too many"},
            {Mode::Wine, "--wine", ProgramArg::Required, "{option} does not reach a program under Wine",
             "one program at a time: {program} is one too many"},
            {Mode::Test, "test", ProgramArg::Paths, "{option} does not go with test: it takes only {allowed}", ""},
            {Mode::Serve, "--serve", ProgramArg::Optional, "{option} does not go with --serve: it takes only {allowed}",
             "--serve's page runs one program: {program} is one too many"},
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
            {"--script", "", "FILE", Completion::File, {}, kRuns, Shaping::None, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 // Any value is kept as given, '-' included.
                 o.script = v;
                 return std::nullopt;
             },
             Section::Scripting,
             "take the user's actions from FILE ('-': standard input), one a line; '#' starts a comment, texts are "
             "JSON strings. Before its first action a script may say what it runs, so that it needs no command line:\n"
             "{header}\n"
             "PROGRAM on the command line must then be the script's; the command line's options add to the script's "
             "--absent, --refuse and --fail and replace its others, and --state replaces its state. The actions:\n"
             "{actions}\nand checks, which stop the run with status 1 when they do not hold:\n{checks}\n"
             "Checks after the program's end see what it left. An action that doesn't fit the screen stops the run; a "
             "script that ends with a window open closes it as Cancel would. Both end with status 2."},
            {"--record", "", "FILE", Completion::File, {}, {Mode::Run, Mode::Serve}, Shaping::None, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 // '-' is refused along with empty, because the record is written to a file.
                 // ParseRunnerOptions also rejects --record together with --script.
                 if (v.empty() || v == "-") return name + " needs a file";
                 o.record = v;
                 return std::nullopt;
             },
             Section::Scripting,
             "write what the person does on the screen to FILE (new or empty) as a script, line by line as they do "
             "it: typing as set-text once they leave the edit box, the keys that move and press, clicks, ok, cancel, "
             "dismiss; F2 adds a check of what is in front (expect-box, else expect-focus and expect-text), and the "
             "settings the program changed are checked at its end (expect-state). Its header says the program, the "
             "options that shape the run (the ID the session started with as --device-id-hex) and, when another "
             "setting is not a new terminal's, a folder FILE.state beside it (without .script) with the state as "
             "the session found it; terminal-sim --script FILE runs the session again. From the home screen it "
             "records the first program started; with --serve, the browser page's."},
            {"--controls", "", "PROGRAM", Completion::Program, Mode::Controls, {Mode::Controls}, Shaping::None, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 // --controls both selects Mode::Controls and carries the program as its value, so
                 // Allowed(Mode::Controls) leaves it out and lists only --code-page and --state.
                 if (v.empty()) return name + " needs a program";
                 o.controls = v;
                 return std::nullopt;
             },
             Section::Scripting,
             "list PROGRAM's dialog controls (id, class, tab stop, place in dialog units and in pixels under the code "
             "page's font, text), read from its file, and run nothing; PROGRAM is a name or a path, as for a run"},
            {"--transcript", "", "FILE", Completion::File, {}, {Mode::Run, Mode::Wine, Mode::Serve}, Shaping::None, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 // Kept as given; per the help text, '-' sends the events to standard output.
                 o.transcript = v;
                 return std::nullopt;
             },
             Section::Scripting,
             "write every event of the run as JSON Lines to FILE ('-': standard output). Without it, a readable "
             "account of the run goes to standard output. With --serve, the events of the browser page's programs."},

            {"--jobs", "", "N", Completion::None, {}, {Mode::Test}, Shaping::None, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 // "0", "2000", "-1" and "4x" all return this message; without --jobs, nothing is
                 // set here.
                 auto n = Number(v, 1, 1024);
                 if (!n) return name + " " + Quoted(v) + ": a number of scripts at once, from 1 to 1024";
                 o.suite.jobs = *n;
                 return std::nullopt;
             },
             Section::Suite, "run N scripts at once (default: one for each processor)"},
            {"--shard", "", "K/N", Completion::None, {}, {Mode::Test}, Shaping::None, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 // N is parsed first because it is K's upper bound. For "3/8": slash is at 1,
                 // shards is 8 and shard is Number("3", 1, 8), which is 3. "9/8" fails because K
                 // exceeds N, "8" fails for lack of a slash, and "/8" fails on an empty K.
                 size_t slash = v.find('/');
                 auto shards = slash == std::string::npos ? std::nullopt : Number(v.substr(slash + 1), 1, 100000);
                 auto shard = shards ? Number(v.substr(0, slash), 1, *shards) : std::nullopt;
                 if (!shard) return name + " " + Quoted(v) + ": K/N, part K of N, K from 1 to N";
                 o.suite.shard = *shard;
                 o.suite.shards = *shards;
                 return std::nullopt;
             },
             Section::Suite,
             "run only the K-th of N parts of the scripts, split by their paths under PATH, so that N machines, "
             "each given its K, run each script once between them, whatever folder they run in"},
            {"--junit", "", "FILE", Completion::File, {}, {Mode::Test}, Shaping::None, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 // Refuses '-' too: per the message, standard output already carries the scripts'
                 // lines.
                 if (v.empty() || v == "-") return name + " needs a file (standard output has the scripts' lines)";
                 o.suite.junit = v;
                 return std::nullopt;
             },
             Section::Suite,
             "write a JUnit XML report to FILE, as CI servers read it: a testcase for each script, classname its "
             "folder under PATH, a failure with its line and the run's account"},
            {"--tap", "", "", Completion::None, {}, {Mode::Test}, Shaping::None, "", "",
             [](RunnerOptions& o, const std::string&, const std::string&) -> Result {
                 // A flag: the value is always empty, since Scan refuses "--tap=..." before apply
                 // runs.
                 o.suite.tap = true;
                 return std::nullopt;
             },
             Section::Suite, "write TAP (version 13) to standard output, and the scripts' lines to standard error"},

            {"--serve", "", "[ADDR:]PORT", Completion::None, Mode::Serve, {Mode::Serve}, Shaping::None, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 // The last colon splits ADDR from PORT, so "[::1]:8080" gives "[::1]" and 8080.
                 // Without a colon, the whole value is the port and the address is 127.0.0.1.
                 // ":8080" leaves an empty address, which is rejected below.
                 size_t colon = v.rfind(':');
                 std::string address = colon == std::string::npos ? "127.0.0.1" : v.substr(0, colon);
                 // Brackets are stripped only when something lies between them: "[::1]" becomes
                 // "::1", while "[]" is kept as is.
                 if (address.size() > 2 && address.front() == '[' && address.back() == ']') address = address.substr(1, address.size() - 2);
                 auto port = Number(colon == std::string::npos ? v : v.substr(colon + 1), 0, 65535);
                 if (!port || address.empty())
                     return name + " " + Quoted(v) + ": a port from 0 to 65535 (0: any free one), after ADDR: if given";
                 o.serve.address = address;
                 // Number capped the port at 65535, so the cast to uint16_t loses nothing. Port 0
                 // is kept as 0, which the help says picks a free one.
                 o.serve.port = static_cast<uint16_t>(*port);
                 return std::nullopt;
             },
             Section::Serving,
             "serve the handheld as a browser page and W3C WebDriver sessions over HTTP on PORT of ADDR (default "
             "127.0.0.1; port 0 picks a free one). The first line on standard output is the base URL, "
             "http://ADDR:PORT/TOKEN/, TOKEN random: every URL is under it; the base URL is the page, and the "
             "WebDriver endpoint. SIGINT and SIGTERM end the server, each program closed as Cancel would close it."},
            {"--sessions", "", "N", Completion::None, {}, {Mode::Serve}, Shaping::None, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 // Same range as --jobs: "0" or "1025" give the error, and a valid value
                 // overwrites an earlier one.
                 auto n = Number(v, 1, 1024);
                 if (!n) return name + " " + Quoted(v) + ": a number of sessions at once, from 1 to 1024";
                 o.serve.sessions = *n;
                 return std::nullopt;
             },
             Section::Serving, "WebDriver sessions at once (default: one for each processor); past them, New Session "
                               "is \"session not created\""},

            {"--absent", "", "NAME", Completion::Device, {}, kShaped, Shaping::AddsUp, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) { return Refusal(o, name, v, false); },
             Section::Drivers,
             "the driver NAME is not there: opening it fails"},
            {"--refuse", "", "NAME[:CODE]", Completion::Device, {}, kShaped, Shaping::AddsUp, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) { return Refusal(o, name, v, true); },
             Section::Drivers,
             "the driver NAME opens but refuses every request; with CODE (hex after 0x, or decimal) it refuses only "
             "that control code and takes the others: --refuse FIO1:0xF0072120 refuses the read of the ID\n"
             "NAME is a driver name: {devices}. --absent and --refuse may be repeated."},
            {"--code-page", "", "N", Completion::None, {}, kCodePageModes, Shaping::Replaces, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 // Base-10 strtol; *end must reach the string's end, so "936x" is refused. The
                 // range check runs before the cast to unsigned, so negative or huge values never
                 // reach Supported.
                 char* end = nullptr;
                 long cp = std::strtol(v.c_str(), &end, 10);
                 // An empty value parses as 0 with end at the terminator, so v.empty() and cp <= 0
                 // both refuse it. Any error lists the supported pages in full.
                 if (v.empty() || *end || cp <= 0 || cp > 65535 || !ce::CodePages::Supported(static_cast<unsigned>(cp)))
                     return "unsupported code page " + Quoted(v) + " (supported: " + SupportedCodePages() + ")";
                 o.config.codePage = static_cast<unsigned>(cp);
                 return std::nullopt;
             },
             Section::Drivers, "the terminal's ANSI code page (default 936; 1252 and the other Windows code pages the host can convert)"},

            // --controls reads no state, but takes the folder a wrapper gives every command.
            {"--state", "", "DIR", Completion::Folder, {}, {Mode::Run, Mode::Wine, Mode::Serve, Mode::Status, Mode::Reset, Mode::Controls}, Shaping::None, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 // Only the empty folder is refused; any other path is stored as given.
                 if (v.empty()) return name + " needs a folder";
                 o.config.stateDir = v;
                 return std::nullopt;
             },
             Section::State,
             "where the terminal keeps its state (default: $XDG_STATE_HOME/terminal-sim, else "
             "~/.local/state/terminal-sim): a file for each device, persisting from run to run:\n{state-files}\n"
             "Runs on one folder at once take turns through its lock file DIR/.lock. A file that holds anything else, "
             "or is not a regular file, is damaged: the run stops with one line and leaves it alone."},
            {"--device-id", "", "TEXT", Completion::None, {}, kShapedOrShown, Shaping::Replaces, "",
             "--device-id-hex",
             [](RunnerOptions& o, const std::string& name, const std::string& v) { return GivenId(o, name, v, false); },
             Section::State,
             "store the ID TEXT, in the code page, zero-filled to 64 bytes, once the state is found sound, before the "
             "program's dialog opens"},
            {"--device-id-hex", "", "HEX", Completion::None, {}, kShapedOrShown, Shaping::Replaces, "", "--device-id",
             [](RunnerOptions& o, const std::string& name, const std::string& v) { return GivenId(o, name, v, true); },
             Section::State, "the same, given as hex bytes (\"414243\")"},
            {"--status", "", "", Completion::None, Mode::Status, {Mode::Status}, Shaping::None, "", "", nullptr, Section::State,
             "show what the state holds, device by device (the ID as text in the code page and as hex), and run "
             "nothing; status 1 when a file of it is damaged"},
            {"--reset", "", "", Completion::None, Mode::Reset, {Mode::Reset}, Shaping::None, "", "", nullptr, Section::State,
             "put the terminal back to its factory state: remove its state files (nothing else) under the folder's lock"},

            {"--wine", "", "", Completion::None, Mode::Wine, {Mode::Wine}, Shaping::None, "", "", nullptr, Section::Wine,
             "run PROGRAM.exe, the program's Win32 build, under Wine (/usr/lib/wine/wine64) on the same terminal; the "
             "other options mean the same, but for --fail and --fail-startup, which do not reach it"},
            {"--screenshot", "", "DIR", Completion::Folder, {}, kRuns, Shaping::None, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 // As with --state, only an empty value is refused; the parser later requires
                 // --script when --screenshot is used with --wine.
                 if (v.empty()) return name + " needs a folder";
                 o.screenshots = v;
                 return std::nullopt;
             },
             Section::Wine, "pictures of the 240 x 320 screen as DIR/001.png, 002.png, ... (numbered on from those "
                            "already there): with --script when the dialog appears and after each action (Win32's "
                            "own under --wine, which needs --script for them), on the screen each time it changes"},

            {"--fail", "", "CALL:N", Completion::None, {}, kShapedOnTheHost, Shaping::AddsUp, "", "",
             [](RunnerOptions& o, const std::string& name, const std::string& v) -> Result {
                 // ParseFailCall gives an error or one fail call. Each --fail appends, matching
                 // the row's Shaping::AddsUp, so a script header's --fail entries and the command
                 // line's all apply.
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
            {"--fail-startup", "", "", Completion::None, {}, kShapedOnTheHost, Shaping::Replaces, "", "",
             [](RunnerOptions& o, const std::string&, const std::string&) -> Result {
                 // A flag; because it Replaces, a command-line --fail-startup drops the header's
                 // copy, which would set the same value anyway.
                 o.config.failFrameworkStartup = true;
                 return std::nullopt;
             },
             Section::Failures, "make the framework's start-up (AfxWinInit) fail"},

            {"--help", "-h", "", Completion::None, Mode::Help, {Mode::Help}, Shaping::None, "", "", nullptr, Section::About, "this text"},
            {"--version", "-V", "", Completion::None, Mode::Version, {Mode::Version}, Shaping::None, "", "", nullptr,
             Section::About, "terminal-sim's version and each program's"},
        },
    };
    // Every caller gets this one static instance, so OptionSpec pointers taken from it stay valid.
    return table;
}

// One row per Section in the enum's order, each with its title and the text printed after its
// options. Drivers, State, Wine and Failures have no closing text, and About has neither a title
// nor a text.
const std::vector<SectionText>& HelpSections() {
    static const std::vector<SectionText> sections = {
        {Section::Scripting, "Scripting a run",
         "Scripted runs use terminal time: waits cost no real time. Without a text terminal a run needs --script."},
        {Section::Suite, "Scripts as a test suite: terminal-sim test [options] PATH...",
         "test runs every *.script under each PATH (a file or a folder), in the order of their paths, each as "
         "--script runs it, on a state folder of its own (or a copy of its header's state). A line for each as it "
         "ends (ok or FAIL, its path, its time, and why it failed), the folder that keeps the failed ones' "
         "transcripts and accounts, and last \"N passed, N failed\". Status 0 when all passed, 1 when one failed, 2 "
         "for bad input. The options that shape a run apply to every script, as on a --script command line."},
        {Section::Serving, "Serving the page and WebDriver: terminal-sim --serve [ADDR:]PORT [options] [PROGRAM]",
         "The page is a terminal of its own: PROGRAM, else a home screen that starts either program, in real time, "
         "with the options, --state, --transcript and --record given to --serve; its screen, lights and backlight "
         "are pushed as they change, and keys and clicks on it reach the dialog. Each WebDriver session runs the "
         "program its capabilities name (terminal-sim:program), with its own options (terminal-sim:options), state "
         "folder (terminal-sim:state; a fresh one otherwise) and transcript (terminal-sim:transcript), and is "
         "watched, read-only, at BASE-URL/watch/SESSION-ID/."},
        {Section::Drivers, "The terminal's drivers", ""},
        {Section::State, "The terminal's state", ""},
        {Section::Wine, "The Win32 build under Wine", ""},
        {Section::Failures, "Testing the program's own failures", ""},
        {Section::About, "", ""},
    };
    // Returned by reference to a static built once, like the option table.
    return sections;
}

// Linear search in row order, matching the long name or the short name. The empty() guard keeps
// Find("") from returning the first row that has no short name.
const OptionSpec* OptionTable::Find(std::string_view name) const {
    for (const OptionSpec& o : options)
        if (o.name == name || (!o.shortName.empty() && o.shortName == name)) return &o;
    return nullptr;
}

// Returns the first row for mode; a mode with no row falls back to the first row (Run here), so
// modes must never be empty.
const ModeSpec& OptionTable::Of(Mode mode) const {
    for (const ModeSpec& m : modes)
        if (m.mode == mode) return m;
    return modes.front();
}

// For example, Allowed(Mode::Status) yields --code-page, --state, --device-id and --device-id-hex
// in table order; --status itself is left out because it selects Status.
std::vector<const OptionSpec*> OptionTable::Allowed(Mode mode) const {
    std::vector<const OptionSpec*> allowed;
    for (const OptionSpec& o : options)
        if (o.modes.Has(mode) && o.selects != mode) allowed.push_back(&o);
    return allowed;
}

}  // namespace terminal
