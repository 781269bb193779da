// The simulated terminal's home screen: the programs beside terminal-sim,
// one started at a time on the same screen, the home screen back when it
// ends.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "sim_config.h"

namespace terminal {

// Runs until the user turns the terminal off; the exit status. `goAhead`
// is called once the screen is up and its window large enough, before any
// program starts: why the run cannot go ahead, if it cannot. `beforeStart`
// is called with each program's name as it is about to start, and may
// change the configuration it starts with; what it returns is said on the
// status line with how the program ended.
int RunHomeScreen(SimConfig& config, const std::string& programFolder,
                  const std::function<std::optional<std::string>()>& goAhead,
                  const std::function<std::string(const std::string& program, SimConfig& config)>& beforeStart = {});

}  // namespace terminal
