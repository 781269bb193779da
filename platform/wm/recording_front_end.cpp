/*
 * Wraps a shown front end and records what happens on it through SessionRecorder, passing the
 * user's actions on unchanged. After each step it hands outlets_.owe the line the recorder still
 * holds, so an abrupt end can still finish the file; an empty string means nothing is owed.
 * TerminalReady has to run before ProgramEnded, because the settings it captures are the baseline
 * for what changed.
 */
#include "wm/recording_front_end.h"

#include <algorithm>

#include "wm/screen_view.h"

namespace ce {

RecordingFrontEnd::RecordingFrontEnd(std::unique_ptr<FrontEnd> shown, Outlets outlets)
    : shown_(std::move(shown)), outlets_(std::move(outlets)), recorder_(outlets_.write) {}

void RecordingFrontEnd::TerminalReady() {
    atStart_ = outlets_.settings();
    shown_->TerminalReady();
}

void RecordingFrontEnd::OwePending(const ScreenFacts& screen) {
    auto pending = recorder_.Pending(screen);
    outlets_.owe(pending ? *pending + "\n" : std::string());
}

UserAction RecordingFrontEnd::NextAction(const ScreenView& screen) {
    OwePending(screen.Facts());
    UserAction action = shown_->NextAction(screen);
    // The screen has not changed while the person acted: the action is
    // taken against what they saw.
    ScreenFacts facts = screen.Facts();
    recorder_.Acting(action, facts);
    OwePending(facts);
    return action;
}

std::string RecordingFrontEnd::Check(const ScreenView& screen) {
    ScreenFacts facts = screen.Facts();
    std::vector<std::string> lines = recorder_.Check(facts);
    OwePending(facts);
    if (lines.empty()) return "nothing in front to check";
    std::string said;
    for (const std::string& line : lines) said += (said.empty() ? "" : "; ") + line;
    return said;
}

void RecordingFrontEnd::ProgramEnded() {
    Settings changed;
    for (const auto& setting : outlets_.settings())
        if (std::find(atStart_.begin(), atStart_.end(), setting) == atStart_.end()) changed.push_back(setting);
    recorder_.Ended(changed);
    outlets_.owe({});
    shown_->ProgramEnded();
}

}  // namespace ce
