// Pictures of the screen written as the run goes: DIR/001.png, 002.png, ...
// painted from the window manager's view. A picture that can't be taken is
// said once, and no more are taken.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "paint/frame.h"
#include "paint/png_file.h"

namespace ce {
class ScreenView;
}

namespace ce::paint {

class ScreenPictures {
public:
    // `say` gets the one line when pictures stop.
    ScreenPictures(std::string folder, std::function<void(const std::string&)> say);
    // A picture of the screen now; `ifChanged`: only when it differs from the last one.
    void Take(const ScreenView& screen, bool ifChanged);

private:
    PictureFolder folder_;
    std::function<void(const std::string&)> say_;
    std::optional<Frame> last_;
    bool stopped_ = false;
};

}  // namespace ce::paint
