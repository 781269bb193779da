// terminal-sim's command line, read by its table of options
// (sim/option_table.h).
#pragma once
#include <cstdint>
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
    std::optional<std::string> record;       // --record: the file the session on the screen is written to
    // The ID as given, read into config.deviceId once the code page is known.
    struct GivenId {
        std::string option;  // which option gave it
        std::string value;
        bool hex = false;
        int line = 0;        // the script's header line that gave it; 0: the command line
    };
    std::optional<GivenId> deviceIdGiven;
    std::string program;                     // as given; empty: the home screen
    std::vector<std::string> commandLine;    // the arguments as given, for reading again with a script's header

    // terminal-sim --serve: where, and how many sessions at once.
    struct Serve {
        std::string address = "127.0.0.1";
        uint16_t port = 0;
        unsigned sessions = 0;  // 0: one a processor
    } serve;
    // terminal-sim test: the scripts and how to run and report them.
    struct Suite {
        std::vector<std::string> paths;      // files and folders of scripts
        unsigned jobs = 0;                   // scripts at once; 0: one a processor
        unsigned shard = 1, shards = 1;      // run the shard-th of `shards` parts
        std::optional<std::string> junit;    // JUnit XML to this file
        bool tap = false;                    // TAP on standard output
        std::vector<std::string> runArgs;    // the options shaping every script's run, as given
    } suite;
};

// A script's header line of options: its line, and its words.
struct ScriptOptions {
    int line = 0;
    std::vector<std::string> words;
};

// Parses and checks everything that can be checked without touching the
// terminal's state; one line saying what is wrong otherwise. `fromScript`
// are a script's header options: they may give only what shapes the run,
// and give way to the command line's, but for those that add up.
std::variant<RunnerOptions, std::string> ParseRunnerOptions(const std::vector<std::string>& args,
                                                            const OptionTable& table = RunnerOptionTable(),
                                                            const std::vector<ScriptOptions>& fromScript = {});

// Why a bare program name is none of the terminal's programs, with the
// nearest one if it is near; nothing when it is one of them.
std::optional<std::string> UnknownProgram(const std::string& name, const std::vector<ProgramSpec>& programs);

}  // namespace terminal
