/*
 * Stamps each event with the time source's reading and writes it to every attached sink in attach
 * order, or keeps it while holding until Release.
 */
#include "trace/transcript.h"

namespace ce::trace {

void Transcript::Emit(Event event) {
    // With no sink and no hold, an event is dropped before the clock is read.
    if (sinks_.empty() && !holding_) return;
    event.t = now_();
    if (holding_) return held_.push_back(std::move(event));
    for (const auto& sink : sinks_) sink->Write(event);
}

void Transcript::Release() {
    holding_ = false;
    for (const Event& event : held_)
        for (const auto& sink : sinks_) sink->Write(event);
    held_.clear();
}

void Transcript::Flush() {
    for (const auto& sink : sinks_) sink->Flush();
}

}  // namespace ce::trace
