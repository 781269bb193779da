// A kind of transcript event: its name, the fields it may carry, and the
// line the readable account tells for it. Every event is of a declared
// kind, and carries no field its kind does not name: the emitters, the
// sinks and the tests all go by these declarations.
#pragma once
#include <string>
#include <string_view>

namespace ce::trace {

struct Event;

struct EventKind {
    std::string_view name;
    // Its fields' names, separated by spaces, in the order they are written.
    std::string_view fields;
    // The readable account's line for an event of this kind; none for an
    // event told together with others, or not at all.
    std::string (*narrate)(const Event& event) = nullptr;

    // The declared name of `field` (a view into `fields`); empty when the
    // kind has no such field.
    std::string_view Field(std::string_view field) const;
};

// The kind of that name: the platform's own (trace/events.h) and those
// declared since; null for a name no kind has.
const EventKind* FindKind(std::string_view name);
// Makes a kind of events known by its name, with its narration: a board's
// own events (its drivers' stores, the HAL's suspends). The kind must live as
// long as the process. Declaring one twice does nothing.
void Declare(const EventKind& kind);

}  // namespace ce::trace
