/*
 * Defines the terminal's three event kinds and how a stored event reads in the narration, then
 * declares all three to the transcript.
 */
#include "events.h"

#include "trace/event.h"
#include "trace/narration_text.h"

namespace terminal::ev {

namespace {

using namespace ce::trace::narration;
using ce::trace::Event;

// The field present picks the sentence: power first, then level, and otherwise the ID.
std::string TellStored(const Event& e) {
    std::string device = Quote(e.Find("device"));
    if (const auto* power = e.Find("power")) return device + " switches the power " + Plain(power);
    if (const auto* level = e.Find("level")) return device + " sets the level to " + Num(level);
    return device + " stores the device ID " + Bytes(e.Find("id"));
}

}  // namespace

constinit const ce::trace::EventKind stored{"stored", "device power level id", TellStored};
constinit const ce::trace::EventKind suspend{"suspend", "", [](const Event&) { return std::string("the terminal suspends"); }};
// Wake is given no narration function, unlike the other two.
constinit const ce::trace::EventKind wake{"wake", ""};

}  // namespace terminal::ev

namespace terminal {

void DeclareEvents() {
    for (const auto* kind : {&ev::stored, &ev::suspend, &ev::wake}) ce::trace::Declare(*kind);
}

}  // namespace terminal
