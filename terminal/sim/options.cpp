#include "sim/options.h"

#include <algorithm>

#include "device_id_input.h"
#include "text/excerpt.h"
#include "text/join.h"

namespace terminal {

namespace {

using ce::text::Quoted;

std::string Fill(std::string_view pattern, std::string_view mark, const std::string& by) {
    std::string text(pattern);
    if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), by);
    return text;
}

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
    std::vector<std::string> allowed;
    for (const OptionSpec* o : table.Allowed(mode.mode)) allowed.emplace_back(o->name);
    std::string text = Fill(mode.refusal, "{option}", std::string(option.name));
    return Fill(text, "{allowed}", ce::text::Join(allowed, ", ", " and "));
}

}  // namespace

std::variant<RunnerOptions, std::string> ParseRunnerOptions(const std::vector<std::string>& args, const OptionTable& table) {
    RunnerOptions o;
    std::vector<std::pair<const OptionSpec*, std::string>> given;
    std::vector<std::string> positional;
    const ModeSpec* mode = nullptr;
    size_t i = 0;
    // A subcommand is the first word.
    if (!args.empty())
        for (const ModeSpec& m : table.modes)
            if (!m.selector.empty() && m.selector[0] != '-' && args[0] == m.selector) mode = &m, i = 1;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            positional.insert(positional.end(), args.begin() + i + 1, args.end());
            break;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            positional.push_back(arg);
            continue;
        }
        std::string name = arg, value;
        bool inlineValue = false;
        if (size_t eq = arg.find('='); arg[1] == '-' && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const OptionSpec* option = table.Find(name);
        if (!option || (arg[1] != '-' && option->shortName != name)) return Unknown(name);
        if (option->value.empty() && inlineValue) return std::string(option->name) + " takes no value";
        if (!option->value.empty() && !inlineValue) {
            if (i + 1 >= args.size()) return std::string(option->name) + " needs a value";
            value = args[++i];
        }
        // --help and --version answer at once, whatever follows.
        if (option->selects == Mode::Help || option->selects == Mode::Version) {
            o.mode = *option->selects;
            return o;
        }
        if (option->selects && !mode) mode = &table.Of(*option->selects);
        given.emplace_back(option, value);
    }
    if (!mode) mode = &table.Of(Mode::Run);
    o.mode = mode->mode;

    auto isGiven = [&](std::string_view name) {
        for (const auto& [option, value] : given)
            if (option->name == name) return true;
        return false;
    };
    for (const auto& [option, value] : given) {
        std::vector<std::string> needs = Words(option->needs);
        if (!std::all_of(needs.begin(), needs.end(), isGiven))
            return std::string(option->name) + " needs " + ce::text::Join(needs, ", ", " and ");
        if (option->selects && *option->selects != mode->mode)
            return std::string(mode->selector) + " and " + std::string(option->name) + " do different things: give one";
        if (!option->modes.Has(mode->mode)) return Refused(table, *mode, *option);
        if (!option->conflicts.empty() && isGiven(option->conflicts))
            return "give " + std::string(option->name) + " or " + std::string(option->conflicts) + ", not both";
        if (option->apply)
            if (auto error = option->apply(o, std::string(option->name), value)) return *error;
    }

    if (mode->program == ProgramArg::None && !positional.empty())
        return Fill(mode->strayProgram, "{program}", Quoted(positional[0]));
    if (positional.size() > 1) return Fill(mode->strayProgram, "{program}", Quoted(positional[1]));
    if (mode->program == ProgramArg::Required && positional.empty())
        return std::string(mode->selector) + " runs a program: name it (terminal-sim --help lists them)";
    if (!positional.empty()) o.program = positional[0];

    for (const auto& n : o.config.absent)
        if (o.config.Refuses(n)) return n + " cannot be both absent and refusing";
    if (const auto& given = o.deviceIdGiven) {
        auto id = given->hex ? DeviceIdFromHex(given->value) : DeviceIdFromText(given->value, o.config.codePage);
        if (auto* error = std::get_if<std::string>(&id)) return given->option + ": " + *error;
        o.config.deviceId = std::get<DeviceIdBytes>(id);
    }
    return o;
}

namespace {

// How many single-character edits make a into b, ignoring case.
size_t EditDistance(const std::string& a, const std::string& b) {
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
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
    std::string message = names.empty() ? "no program " + Quoted(name) + ": no programs are beside terminal-sim"
                                        : "no program " + Quoted(name) + "; the programs are " + ce::text::Join(names, ", ", " and ");
    if (nearest) message += " (did you mean " + nearest->name + "?)";
    return message;
}

}  // namespace terminal
