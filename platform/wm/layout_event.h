// The layout event: a dialog or a message box as it appears, in pixels, whether the host's
// window manager laid it out or Win32 did (told by the agent under Wine).
#pragma once
#include <string>
#include <vector>

#include <windows.h>

#include "trace/event.h"
#include "wm/message_box_pixels.h"

namespace ce {

struct LaidControl {
    int id = 0;
    std::u16string className;
    RECT rect{};  // in the dialog's client pixels
};

// A class as GetClassName spells it: the predefined ones in Win32's spelling.
std::u16string Win32ClassName(const std::u16string& className);

// The dialog of template `id`: its window and client area on the screen.
trace::Event LayoutEvent(int id, const RECT& window, const RECT& client, const std::vector<LaidControl>& controls);

// A message box, which has no template: its window and client area on the
// screen.
trace::Event BoxLayoutEvent(const RECT& window, const RECT& client, const std::vector<LaidControl>& controls);

// A box's controls in the order Win32 makes them: the icon (when there is
// one), the button, the text.
std::vector<LaidControl> BoxControls(const MessageBoxPixels& box);

}  // namespace ce
