// What the keys do on each screen the simulated terminal shows: one line
// under the panel, and the help box that F1 or '?' opens over everything.
#pragma once
#include <string>

#include "console/canvas.h"
#include "console/display.h"

namespace ce::console {

enum class Screen { Home, Dialog, MessageBox, Busy, Suspended };

// The line under the panel: the screen's main keys and how to get help;
// while a session is recorded, that it is and the check key.
std::u16string KeysLine(Screen screen, bool recording = false);
// The help box's title.
std::u16string HelpTitle(Screen screen);
// The help box over the middle of the canvas, its text wrapped at words to
// whatever room the canvas has.
void PaintHelp(Canvas& canvas, Screen screen);

// The simulator's own keys, the same on every screen: F1, and '?' when the
// user is not typing, open the help box; the next input closes it and goes
// no further; Ctrl-L redraws.
class ScreenKeys {
public:
    // Whether the input was one of them.
    bool Take(const Input& in, bool typing, Display& display);
    bool helpOpen() const { return help_; }

private:
    bool help_ = false;
};

}  // namespace ce::console
