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
// program starts: why the run cannot go ahead, if it cannot.
int RunHomeScreen(SimConfig& config, const std::string& programFolder,
                  const std::function<std::optional<std::string>()>& goAhead);

}  // namespace terminal
