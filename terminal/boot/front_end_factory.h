// The one place a run's front end is chosen, from the run's configuration: a
// run with a script gets the scripted front end (virtual time, plain lines
// on standard error); any other the screen, drawn on the user's text
// terminal in real time with the terminal's hardware beside it.
#pragma once
#include <memory>
#include <string>
#include <variant>

#include "kernel/clock.h"
#include "sim_config.h"
#include "terminal.h"
#include "wm/front_end.h"

namespace terminal {

// How time passes in the run the configuration describes.
ce::Clock::Mode TimeOf(const SimConfig& config);

// The run's front end; or why it can have none (no text terminal for the
// screen, one ncurses cannot drive). The screen is up and its window large
// enough when this returns, so that a run that cannot show it stores
// nothing. `script` is the checked script of a scripted run.
std::variant<std::unique_ptr<ce::FrontEnd>, std::string> MakeFrontEnd(const SimConfig& config, std::string script,
                                                                     const Terminal& device, const std::string& program);
// Gives the user's text terminal back, if the screen has it: a run that
// stops before the program does.
void CloseScreen();

}  // namespace terminal
