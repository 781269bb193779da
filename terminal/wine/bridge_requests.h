// wine-bridge's side of the line protocol: the answer to each request of a
// program under Wine, one handler a verb (bridge/verbs.h). A request out of
// shape is answered "bad VERB: why" and never carried out.
#pragma once
#include <optional>
#include <string>

#include "wine/screenshot.h"
#include "wine/wine_screen.h"

namespace terminal::wine {

// What the requests reach besides the kernel: the script's player (none in a
// run without a script), and the pictures of the screen when the run asked
// for them (--screenshot DIR).
struct Session {
    ScriptPlayer* player = nullptr;
    std::optional<Screenshots> screenshots;
};

// The answer to one request line.
std::string Serve(const std::string& line, Session& session);

}  // namespace terminal::wine
