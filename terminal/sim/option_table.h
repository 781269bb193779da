// terminal-sim's vocabulary: what it can do (its modes) and its options,
// one row each. The parser, the checks of which options go together,
// --help, the man page's synopsis and list of options, and the bash
// completion are all made from these rows: a new option is a row here, a
// new mode or subcommand a row and the options that belong to it.
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace terminal {

struct RunnerOptions;

// What a run of terminal-sim does.
enum class Mode { Run, Wine, Test, Serve, Status, Reset, Controls, Help, Version };

// A set of modes.
class Modes {
public:
    constexpr Modes(std::initializer_list<Mode> modes) {
        for (Mode m : modes) bits_ |= Bit(m);
    }
    constexpr bool Has(Mode m) const { return bits_ & Bit(m); }

private:
    static constexpr unsigned Bit(Mode m) { return 1u << static_cast<unsigned>(m); }
    unsigned bits_ = 0;
};

// Whether a mode takes the program to run, or else files and folders.
enum class ProgramArg { None, Optional, Required, Paths };

struct ModeSpec {
    Mode mode;
    // The option that chooses it ("--status"), or the word that does, first
    // on the command line (a subcommand); empty for a run, the default.
    std::string_view selector;
    ProgramArg program;
    // Why an option that is not the mode's does not go with it: {option} is
    // the option, {allowed} the options the mode takes.
    std::string_view refusal;
    // Why a PROGRAM does not go with it: {program} is what was given.
    std::string_view strayProgram;
};

// What an option does to the run the program sees.
enum class Shaping { None, Replaces, AddsUp };

// How the shell completes an option's value.
enum class Completion { None, File, Folder, Device, Program };

// The sections of --help and of the man page's options, in order.
enum class Section { Scripting, Suite, Serving, Drivers, State, Wine, Failures, About };

struct OptionSpec {
    std::string_view name;       // "--state"
    std::string_view shortName;  // "-h"; empty for none
    std::string_view value;      // its value as the help names it ("DIR"); empty: a flag
    Completion completes;
    std::optional<Mode> selects;  // the mode it chooses, if it chooses one
    Modes modes;                  // the modes it may be given in
    // Whether it shapes the run the program sees (the drivers, the faults,
    // the ID, the code page), so that a script's header may carry it, and
    // whether a second one adds to the first or replaces it.
    Shaping shapes;
    std::string_view needs;      // options it needs beside it, separated by spaces
    std::string_view conflicts;  // an option it says the same as
    // Takes the option's value into the options; why it can't otherwise,
    // `name` being the option's as the messages give it.
    std::optional<std::string> (*apply)(RunnerOptions& options, const std::string& name, const std::string& value);
    Section section;
    // Its help, in paragraphs separated by '\n'. A paragraph that is only
    // "{name}" is a block made from another table ({actions}, {checks},
    // {state-files}); "{devices}", "{calls}", "{keys}" are filled in.
    std::string_view help;
};

struct OptionTable {
    std::vector<ModeSpec> modes;
    std::vector<OptionSpec> options;

    const OptionSpec* Find(std::string_view nameOrShort) const;
    const ModeSpec& Of(Mode mode) const;
    // The options a mode takes besides the one that chooses it.
    std::vector<const OptionSpec*> Allowed(Mode mode) const;
};

// terminal-sim's own.
const OptionTable& RunnerOptionTable();

// A section's title and the text before and after its options.
struct SectionText {
    Section section;
    std::string_view title;
    std::string_view after;
};
const std::vector<SectionText>& HelpSections();

}  // namespace terminal
