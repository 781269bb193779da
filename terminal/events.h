// The terminal's own kinds of transcript event: what its drivers store and
// when its HAL suspends. Declared to the transcript, with their lines in the
// readable account, by DeclareEvents.
#pragma once
#include "trace/event_kind.h"

namespace terminal::ev {

extern const ce::trace::EventKind stored;   // device power level id: a driver stored its new setting
extern const ce::trace::EventKind suspend;  // the HAL suspended the terminal
extern const ce::trace::EventKind wake;     // and a key woke it

}  // namespace terminal::ev

namespace terminal {

// Makes the terminal's kinds known to the transcript; once is enough.
void DeclareEvents();

}  // namespace terminal
