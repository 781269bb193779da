/*
 * Paints the screen into a fresh frame and writes it as the folder's next picture, keeping the
 * last frame written for the ifChanged comparison. The first error, in painting or in writing,
 * sets stopped_ and is reported once.
 */
#include "paint/screen_pictures.h"

#include "kernel/kernel.h"
#include "paint/screen_painter.h"
#include "wm/screen_view.h"

namespace ce::paint {

ScreenPictures::ScreenPictures(std::string folder, std::function<void(const std::string&)> say)
    : folder_(std::move(folder)), say_(std::move(say)) {}

void ScreenPictures::Take(const ScreenView& screen, bool ifChanged) {
    if (stopped_) return;
    Frame frame(kScreenWidth, kScreenHeight);
    auto error = PaintScreen(screen, Kernel::Get().codePages.Ansi(), frame);
    // Identical pixels: nothing is written and the numbering is unchanged.
    if (!error && ifChanged && last_ && last_->Pixels() == frame.Pixels()) return;
    if (!error) error = folder_.Write(frame);
    if (error) {
        stopped_ = true;
        say_("--screenshot: " + *error + "; no more pictures are taken");
        return;
    }
    last_ = std::move(frame);
}

}  // namespace ce::paint
