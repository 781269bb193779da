// A scripted run that keeps pictures of the screen: DIR/001.png when the
// dialog appears, then one each time the user is to act again, the moments
// a run under Wine takes its pictures at, painted on the host.
#pragma once
#include <string>

#include "paint/screen_pictures.h"
#include "wm/scripted_front_end.h"

namespace ce::paint {

class PicturingFrontEnd : public ScriptedFrontEnd {
public:
    PicturingFrontEnd(std::string script, std::FILE* errors, std::string scriptName, std::string folder);
    UserAction NextAction(const ScreenView& screen) override;

private:
    ScreenPictures pictures_;
};

}  // namespace ce::paint
