/*
 * Before each scripted action, asks pictures_ to take the current screen, then lets the script
 * choose; the pictures' messages go to the script's diagnostics.
 */
#include "paint/picturing_front_end.h"

namespace ce::paint {

PicturingFrontEnd::PicturingFrontEnd(std::string script, std::FILE* errors, std::string scriptName, std::string folder)
    : ScriptedFrontEnd(std::move(script), errors, std::move(scriptName)),
      pictures_(std::move(folder), [this](const std::string& line) { Diagnostic(line); }) {}

UserAction PicturingFrontEnd::NextAction(const ScreenView& screen) {
    pictures_.Take(screen, false);
    return ScriptedFrontEnd::NextAction(screen);
}

}  // namespace ce::paint
