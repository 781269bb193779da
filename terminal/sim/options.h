// terminal-sim's command line.
#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "device_id_input.h"
#include "programs.h"
#include "sim_config.h"
#include "state/device_id_store.h"

namespace terminal {

struct RunnerOptions {
    bool help = false;
    bool version = false;
    bool status = false;                     // show the terminal's state; run nothing
    bool reset = false;                      // put the state back to the factory terminal; run nothing
    bool wine = false;                       // run the program's Win32 build under Wine
    std::optional<std::string> controls;     // list this program's dialog controls; run nothing
    SimConfig config;                        // config.deviceId: to store before the program starts
    std::optional<std::string> script;       // a path, or "-" for standard input
    std::optional<std::string> transcript;   // a path, or "-" for standard output
    std::optional<std::string> screenshots;  // --wine: a folder for the pictures of the screen
    std::string program;                     // as given; empty: the home screen
};

// Parses and checks everything that can be checked without touching the
// terminal's state; one line saying what is wrong otherwise.
std::variant<RunnerOptions, std::string> ParseRunnerOptions(const std::vector<std::string>& args);

// Why a bare program name is none of the terminal's programs, with the
// nearest one if it is near; nothing when it is one of them.
std::optional<std::string> UnknownProgram(const std::string& name, const std::vector<ProgramSpec>& programs);

// --help, with the devices and programs of the given tables.
std::string RunnerHelp(const DeviceTable& devices, const std::vector<ProgramSpec>& programs);

}  // namespace terminal
