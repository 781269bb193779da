/*
 * Keeps the registry of event kinds, the platform's fixed list plus kinds a board declares at run
 * time. It offers lookup by name and the field check that Event::Add relies on.
 */
#include "trace/event_kind.h"

#include <vector>

#include "trace/events.h"

namespace ce::trace {

namespace {

// Kinds declared by the board; static data of the process, like the platform's own.
std::vector<const EventKind*>& Declared() {
    // Allocated once and never deleted, so the list outlives every static object that might still
    // look up a kind.
    static auto* declared = new std::vector<const EventKind*>;
    return *declared;
}

}  // namespace

std::string_view EventKind::Field(std::string_view field) const {
    // Walks the space-separated names. For "handle result" and the field "result", the first piece
    // is "handle"; the rest, "result", then matches and is returned as a view into fields.
    std::string_view rest = fields;
    while (!rest.empty()) {
        size_t space = rest.find(' ');
        std::string_view name = rest.substr(0, space);
        if (name == field) return name;
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }
    return {};
}

const EventKind* FindKind(std::string_view name) {
    // Platform kinds are searched first, so a declared kind that shares a platform kind's name is
    // never found by name.
    for (const EventKind* kind : ev::PlatformKinds())
        if (kind->name == name) return kind;
    for (const EventKind* kind : Declared())
        if (kind->name == name) return kind;
    return nullptr;
}

void Declare(const EventKind& kind) {
    // Duplicates are judged by address, not by name.
    for (const EventKind* known : Declared())
        if (known == &kind) return;
    Declared().push_back(&kind);
}

}  // namespace ce::trace
