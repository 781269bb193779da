/*
 * Filters the declared programs to those executable in a folder, keeping their order, and joins
 * program names for messages.
 */
#include "programs.h"

#include <unistd.h>

#include "text/join.h"

namespace terminal {

std::vector<ProgramSpec> ProgramsIn(const std::string& folder, const std::vector<ProgramSpec>& programs) {
    std::vector<ProgramSpec> present;
    for (const auto& p : programs)
        if (access((folder + "/" + p.name).c_str(), X_OK) == 0) present.push_back(p);
    return present;
}

std::string ProgramNames(const std::vector<ProgramSpec>& programs, const std::string& separator, const std::string& last) {
    std::vector<std::string> names;
    for (const auto& p : programs) names.push_back(p.name);
    // With no last separator given, every join uses separator, so three names joined with "|" give
    // "a|b|c".
    return ce::text::Join(names, separator, last.empty() ? separator : last);
}

}  // namespace terminal
