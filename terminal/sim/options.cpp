/*
 * Parses terminal-sim's command line and the option lines of a script's header against an
 * OptionTable. Scan turns words into Given entries and positional words, and picks the mode from a
 * subcommand or a selecting option. ParseRunnerOptions places the header's options, minus those
 * the command line overrides, before the command line's. It checks each for needs, mode and
 * conflicts and applies it, then checks the positional words against the mode and the options
 * against each other, and decodes the device ID last. Errors come back as the variant's string,
 * prefixed "line N: options:" when a header line gave them; UnknownProgram suggests a near program
 * name.
 */
#include "sim/options.h"

#include <algorithm>

#include "device_id_input.h"
#include "text/excerpt.h"
#include "text/join.h"

namespace terminal {

namespace {

using ce::text::Quoted;

// Replaces only the first mark; a pattern without the mark is returned unchanged, as with
// --controls' refusal, which has no {option}.
std::string Fill(std::string_view pattern, std::string_view mark, const std::string& by) {
    std::string text(pattern);
    if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), by);
    return text;
}

// Splits on single spaces and skips empty pieces, so "a  b " gives {"a", "b"}. An empty list gives
// no words, and the all_of check on needs then passes.
std::vector<std::string> Words(std::string_view list) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < list.size()) {
        size_t space = list.find(' ', start);
        if (space == std::string_view::npos) space = list.size();
        if (space > start) words.emplace_back(list.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

std::string Unknown(const std::string& name) {
    return "unknown option " + ce::text::Excerpt(name) + " (terminal-sim --help lists the options)";
}

// Why `option` does not go with `mode`, in the mode's words.
std::string Refused(const OptionTable& table, const ModeSpec& mode, const OptionSpec& option) {
    // The allowed list comes from Allowed, so it never names the option that selects the mode; for
    // --status it is --code-page, --state, --device-id and --device-id-hex.
    std::vector<std::string> allowed;
    for (const OptionSpec* o : table.Allowed(mode.mode)) allowed.emplace_back(o->name);
    std::string text = Fill(mode.refusal, "{option}", std::string(option.name));
    return Fill(text, "{allowed}", ce::text::Join(allowed, ", ", " and "));
}

}  // namespace

namespace {

// An option as given, and where: line 0 is the command line, another a line
// of the script's header.
struct Given {
    // Points into the table's rows, so the table must outlive every Given.
    const OptionSpec* option;
    std::string value;
    int line = 0;
};

// The options of `args` by their rows, and the words that are none; why
// they can't be read otherwise. A subcommand, first, is chosen by `mode`.
std::optional<std::string> Scan(const std::vector<std::string>& args, const OptionTable& table, std::vector<Given>& given,
                                std::vector<std::string>& positional, const ModeSpec*& mode, bool& answersAtOnce, int line) {
    size_t i = 0;
    // A subcommand is the first word.
    if (!args.empty() && line == 0)
        for (const ModeSpec& m : table.modes)
            if (!m.selector.empty() && m.selector[0] != '-' && args[0] == m.selector) mode = &m, i = 1;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "--" ends the options only on the command line, making every later word positional, even
        // "-x". In a header, "--" finds no row and is reported as an unknown option.
        if (arg == "--" && line == 0) {
            positional.insert(positional.end(), args.begin() + i + 1, args.end());
            break;
        }
        // A lone "-" and any word not starting with '-' are positional.
        if (arg.size() < 2 || arg[0] != '-') {
            positional.push_back(arg);
            continue;
        }
        std::string name = arg, value;
        bool inlineValue = false;
        // "=value" is split only from two-dash words: "--state=/tmp/s" gives name "--state", while
        // "-h=x" is looked up whole and is unknown.
        if (size_t eq = arg.find('='); arg[1] == '-' && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const OptionSpec* option = table.Find(name);
        // A one-dash word must match a row's short name exactly, never its long name.
        if (!option || (arg[1] != '-' && option->shortName != name)) return Unknown(name);
        if (option->value.empty() && inlineValue) return std::string(option->name) + " takes no value";
        // A valued option takes the next word even when it starts with '-': "--state --reset"
        // makes "--reset" the folder.
        if (!option->value.empty() && !inlineValue) {
            if (i + 1 >= args.size()) return std::string(option->name) + " needs a value";
            value = args[++i];
        }
        // --help and --version answer at once, whatever follows.
        if (line == 0 && (option->selects == Mode::Help || option->selects == Mode::Version)) {
            mode = &table.Of(*option->selects);
            answersAtOnce = true;
            return std::nullopt;
        }
        // The first selector sets the mode. A later one, such as --reset after --status or --serve
        // after test, stays in given and is rejected in the checks below.
        if (option->selects && !mode && line == 0) mode = &table.Of(*option->selects);
        given.push_back({option, value, line});
    }
    return std::nullopt;
}

// Why a script's header can't give `option`, if it can't: only what shapes the run.
std::optional<std::string> NotForAHeader(const OptionTable& table, const OptionSpec& option) {
    if (option.shapes != Shaping::None) return std::nullopt;
    std::vector<std::string> shaping;
    for (const OptionSpec& o : table.options)
        if (o.shapes != Shaping::None) shaping.emplace_back(o.name);
    return std::string(option.name) + " does not shape the run: a script's options are " +
           ce::text::Join(shaping, ", ", " and ");
}

// Whether `header`, given in the script, gives way to what the command line
// gives: an option given once there replaces the script's, and an ID given
// either way replaces either.
bool Overridden(const Given& header, const std::vector<Given>& commandLine) {
    // AddsUp options are never overridden, so the header's --absent, --refuse and --fail always
    // apply. For the others, the command line's same option, or the one the header's conflicts
    // names, replaces it.
    if (header.option->shapes == Shaping::AddsUp) return false;
    for (const Given& c : commandLine)
        if (c.option == header.option || c.option->name == header.option->conflicts) return true;
    return false;
}

}  // namespace

std::variant<RunnerOptions, std::string> ParseRunnerOptions(const std::vector<std::string>& args, const OptionTable& table,
                                                            const std::vector<ScriptOptions>& fromScript) {
    RunnerOptions o;
    o.commandLine = args;
    std::vector<Given> commandLine;
    std::vector<std::string> positional;
    const ModeSpec* mode = nullptr;
    bool answersAtOnce = false;
    // Header lines pass no mode (none), so a selecting option there never changes the mode;
    // NotForAHeader rejects it anyway.
    if (auto error = Scan(args, table, commandLine, positional, mode, answersAtOnce, 0)) return *error;
    if (answersAtOnce) {
        o.mode = mode->mode;
        return o;
    }
    if (!mode) mode = &table.Of(Mode::Run);
    o.mode = mode->mode;

    // The script's options come first, so that the command line's are the
    // ones a later check names.
    std::vector<Given> given;
    for (const ScriptOptions& line : fromScript) {
        std::vector<Given> header;
        std::vector<std::string> words;
        const ModeSpec* none = nullptr;
        bool answers = false;
        auto at = [&](const std::string& message) { return "line " + std::to_string(line.line) + ": options: " + message; };
        if (auto error = Scan(line.words, table, header, words, none, answers, line.line)) return at(*error);
        // Any non-option word in a header line is refused, with the first one named.
        if (!words.empty()) return at(Quoted(words[0]) + " is no option (the program goes on a line of its own: program NAME)");
        for (const Given& g : header) {
            if (auto error = NotForAHeader(table, *g.option)) return at(*error);
            if (!Overridden(g, commandLine)) given.push_back(g);
        }
    }
    // Command-line options come after the header's, so for a field an apply function overwrites,
    // the last value given wins.
    given.insert(given.end(), commandLine.begin(), commandLine.end());

    auto at = [](const Given& g, std::string message) {
        return g.line ? "line " + std::to_string(g.line) + ": options: " + message : message;
    };
    auto isGiven = [&](std::string_view name) {
        for (const Given& g : given)
            if (g.option->name == name) return true;
        return false;
    };
    // The checks run in this order for each Given: needs, a second mode selector, allowed mode,
    // conflict, then apply. The first failure ends the parse. Because Overridden already dropped
    // the header's --device-id when the command line gives --device-id-hex, that pair raises no
    // conflict.
    for (const Given& g : given) {
        const OptionSpec* option = g.option;
        std::vector<std::string> needs = Words(option->needs);
        if (!std::all_of(needs.begin(), needs.end(), isGiven))
            return at(g, std::string(option->name) + " needs " + ce::text::Join(needs, ", ", " and "));
        // No line prefix is added: only the command line can set a mode, for example "test and
        // --serve do different things: give one".
        if (option->selects && *option->selects != mode->mode)
            return std::string(mode->selector) + " and " + std::string(option->name) + " do different things: give one";
        if (!option->modes.Has(mode->mode)) return at(g, Refused(table, *mode, *option));
        if (!option->conflicts.empty() && isGiven(option->conflicts))
            return at(g, "give " + std::string(option->name) + " or " + std::string(option->conflicts) + ", not both");
        if (option->apply)
            if (auto error = option->apply(o, std::string(option->name), g.value)) return at(g, *error);
        // Stores the line of the Given that set the ID, for the decode error at the end.
        if (o.deviceIdGiven && o.deviceIdGiven->option == option->name) o.deviceIdGiven->line = g.line;
        // What a suite gives each of its scripts' runs, as given.
        if (option->shapes != Shaping::None && g.line == 0)
            o.suite.runArgs.push_back(std::string(option->name) + (option->value.empty() ? "" : "=" + g.value));
    }

    // A Paths mode takes every positional word; "terminal-sim test" alone gets the "needs the
    // scripts" message.
    if (mode->program == ProgramArg::Paths) {
        if (positional.empty()) return std::string(mode->selector) + " needs the scripts: give their files or folders";
        o.suite.paths = positional;
    } else {
        // A None mode names the first stray word. Other modes allow one word and name the second:
        // "terminal-sim A B" reports B as one too many. --wine without a program passes only when
        // --script is given.
        if (mode->program == ProgramArg::None && !positional.empty())
            return Fill(mode->strayProgram, "{program}", Quoted(positional[0]));
        if (positional.size() > 1) return Fill(mode->strayProgram, "{program}", Quoted(positional[1]));
        // A script may name its program in its header.
        if (mode->program == ProgramArg::Required && positional.empty() && !o.script)
            return std::string(mode->selector) + " runs a program: name it (terminal-sim --help lists them)";
        if (!positional.empty()) o.program = positional[0];
    }

    // These cross-option checks run after every apply, so the order of the options on the line
    // does not matter.
    if (o.record && o.script) return "--record writes what a person does on the screen: it does not go with --script";
    // Win32's pictures are taken between a script's actions.
    if (mode->mode == Mode::Wine && o.screenshots && !o.script) return "--screenshot with --wine needs --script";
    for (const auto& n : o.config.absent)
        if (o.config.Refuses(n)) return n + " cannot be both absent and refusing";
    // Decoded last because the text form needs o.config.codePage, which a --code-page later in the
    // line may still have changed.
    if (const auto& id = o.deviceIdGiven) {
        auto bytes = id->hex ? DeviceIdFromHex(id->value) : DeviceIdFromText(id->value, o.config.codePage);
        if (auto* error = std::get_if<std::string>(&bytes))
            return (id->line ? "line " + std::to_string(id->line) + ": options: " : std::string()) + id->option + ": " + *error;
        o.config.deviceId = std::get<DeviceIdBytes>(bytes);
    }
    return o;
}

namespace {

// How many single-character edits make a into b, ignoring case.
size_t EditDistance(const std::string& a, const std::string& b) {
    // Lower-cases ASCII letters only; other bytes compare as they are.
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    // A single row: before pass i, row[j] is the distance from a's first i-1 characters to b's
    // first j; diagonal holds the old row[j-1]. For "abc" and "ABD" the result is 1.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::optional<std::string> UnknownProgram(const std::string& name, const std::vector<ProgramSpec>& programs) {
    std::vector<std::string> names;
    const ProgramSpec* nearest = nullptr;
    // Starting at 3 means only distances 0 to 2 are suggested. The strict < keeps the first of
    // equal candidates. A name differing only in case, "VELKIN" for "Velkin", is distance 0 and
    // gets suggested rather than accepted.
    size_t best = 3;  // no more than two edits away
    for (const auto& p : programs) {
        if (p.name == name) return std::nullopt;
        names.push_back(p.name);
        size_t d = EditDistance(name, p.name);
        if (d < best) {
            best = d;
            nearest = &p;
        }
    }
    // With no programs there is nothing to list or suggest; otherwise every name is listed,
    // followed by the suggestion if there is one.
    std::string message = names.empty() ? "no program " + Quoted(name) + ": no programs are beside terminal-sim"
                                        : "no program " + Quoted(name) + "; the programs are " + ce::text::Join(names, ", ", " and ");
    if (nearest) message += " (did you mean " + nearest->name + "?)";
    return message;
}

}  // namespace terminal
