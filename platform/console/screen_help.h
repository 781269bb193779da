// What the keys do on each screen the simulated terminal shows: one line
// under the panel, and the help box that F1 or '?' opens over everything.
#pragma once
#include <string>

#include "console/canvas.h"

namespace ce::console {

enum class Screen { Home, Dialog, MessageBox, Busy, Suspended };

// The line under the panel: the screen's main keys and how to get help.
std::u16string KeysLine(Screen screen);
// The help box's title.
std::u16string HelpTitle(Screen screen);
// The help box over the middle of the canvas, its text wrapped at words to
// whatever room the canvas has.
void PaintHelp(Canvas& canvas, Screen screen);

}  // namespace ce::console
