// terminal-sim's command line, read by its table of options
// (sim/option_table.h).
#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "programs.h"
#include "sim/option_table.h"
#include "sim_config.h"

namespace terminal {

struct RunnerOptions {
    Mode mode = Mode::Run;
    SimConfig config;                        // config.deviceId: to store before the program starts
    std::optional<std::string> controls;     // --controls: the program whose controls to list
    std::optional<std::string> script;       // a path, or "-" for standard input
    std::optional<std::string> transcript;   // a path, or "-" for standard output
    std::optional<std::string> screenshots;  // --wine: a folder for the pictures of the screen
    // The ID as given, read into config.deviceId once the code page is known.
    struct GivenId {
        std::string option;  // which option gave it
        std::string value;
        bool hex = false;
    };
    std::optional<GivenId> deviceIdGiven;
    std::string program;                     // as given; empty: the home screen
};

// Parses and checks everything that can be checked without touching the
// terminal's state; one line saying what is wrong otherwise.
std::variant<RunnerOptions, std::string> ParseRunnerOptions(const std::vector<std::string>& args,
                                                            const OptionTable& table = RunnerOptionTable());

// Why a bare program name is none of the terminal's programs, with the
// nearest one if it is near; nothing when it is one of them.
std::optional<std::string> UnknownProgram(const std::string& name, const std::vector<ProgramSpec>& programs);

}  // namespace terminal
