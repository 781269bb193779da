/*
 * Writes the readable account through LineOutput, one time-stamped line an event. Consecutive
 * debug events are gathered and told as one line once another event, a flush or destruction ends
 * the run. Every other event is told by its kind's narrator.
 */
#include "trace/narration_sink.h"

#include <cinttypes>
#include <cstdio>

#include "text/byte_text.h"
#include "trace/events.h"
#include "trace/narration_text.h"

namespace ce::trace {

namespace {

// One line of the account: the terminal time, then what happened.
std::string Stamped(int64_t t, const std::string& line) {
    char time[32];
    // The time is right-aligned in seven columns: t = 1234 gives "   1234 ms  " in front of the
    // line.
    std::snprintf(time, sizeof time, "%7" PRId64 " ms  ", t);
    return time + line + "\n";
}

}  // namespace

// Debug output still gathered when the sink is destroyed is written, not lost.
NarrationSink::~NarrationSink() { FlushDebug(); }

std::string NarrationSink::Line(const Event& e) { return e.kind->narrate ? e.kind->narrate(e) : std::string(); }

void NarrationSink::FlushDebug() {
    if (debug_.empty()) return;
    Value text = Value::Text(debug_);
    std::string line = "debug output " + narration::Quote(&text);
    if (auto bytes = text::BytesBehind(debug_)) line += " (written one character a byte: " + *bytes + ")";
    out_.Write(Stamped(debugTime_, line));
    debug_.clear();
}

void NarrationSink::Write(const Event& event) {
    if (event.kind == &ev::debug) {
        // The joined line carries the time of the run's first piece.
        if (debug_.empty()) debugTime_ = event.t;
        if (const Value* v = event.Find("text")) debug_ += v->text;
        return;
    }
    // Any other event ends a debug run first, so the joined line keeps its place before that
    // event.
    FlushDebug();
    std::string line = Line(event);
    if (!line.empty()) out_.Write(Stamped(event.t, line));
}

void NarrationSink::Flush() {
    // Pending debug text must reach out_ before out_ flushes, or it would be left behind.
    FlushDebug();
    out_.Flush();
}

}  // namespace ce::trace
