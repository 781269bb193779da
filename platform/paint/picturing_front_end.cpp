#include "paint/picturing_front_end.h"

#include "kernel/kernel.h"
#include "paint/screen_painter.h"
#include "wm/screen_view.h"

namespace ce::paint {

PicturingFrontEnd::PicturingFrontEnd(std::string script, std::FILE* errors, std::string scriptName, std::string folder)
    : ScriptedFrontEnd(std::move(script), errors, std::move(scriptName)), pictures_(std::move(folder)) {}

UserAction PicturingFrontEnd::NextAction(const ScreenView& screen) {
    if (!stopped_) {
        Frame frame(kScreenWidth, kScreenHeight);
        auto error = PaintScreen(screen, Kernel::Get().codePages.Ansi(), frame);
        if (!error) error = pictures_.Write(frame);
        if (error) {
            Diagnostic("terminal-sim: --screenshot: " + *error + "; no more pictures are taken");
            stopped_ = true;
        }
    }
    return ScriptedFrontEnd::NextAction(screen);
}

}  // namespace ce::paint
