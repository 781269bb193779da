// terminal-sim's options told three ways, each made from the same tables of
// modes and options: --help, the man page's synopsis and options, and the
// bash completion (the last two written at build time by terminal-sim-docs).
#pragma once
#include <string>
#include <vector>

#include "devices/terminal_devices.h"
#include "programs.h"
#include "sim/option_table.h"

namespace terminal {

// --help, with the devices and programs of the given tables.
std::string RunnerHelp(const DeviceTable& devices, const std::vector<ProgramSpec>& programs,
                       const OptionTable& table = RunnerOptionTable());

// The man page's SYNOPSIS lines and OPTIONS section, in roff.
std::string ManSynopsis(const OptionTable& table = RunnerOptionTable());
std::string ManOptions(const DeviceTable& devices, const OptionTable& table = RunnerOptionTable());
// The script's verbs, one .TP each, from their table.
std::string ManScriptVerbs();
// "Velkin (the device-ID tool) or Tarnell (...)", in roff.
std::string ManPrograms(const std::vector<ProgramSpec>& programs);

// A bash completion for terminal-sim: its options, the devices the driver
// options take, and the programs.
std::string BashCompletion(const DeviceTable& devices, const std::vector<ProgramSpec>& programs,
                           const OptionTable& table = RunnerOptionTable());

}  // namespace terminal
