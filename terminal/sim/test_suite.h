// terminal-sim test: the scripts under files and folders, a shard of them,
// run side by side each in a process of its own, told as each ends and
// reported whole (JUnit XML, TAP).
#pragma once
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "sim/options.h"

namespace terminal {

struct SuiteScript {
    std::string path;      // as found: the PATH given, and `relative` under it
    std::string relative;  // under its PATH ("velkin/read.script"); a PATH that is a file: its name
    size_t root = 0;       // which PATH it was found under
};

// Every *.script under the paths (a file given is taken whatever its name),
// in order of the PATHs and then of the paths under each, each file once;
// why not (a PATH that is not there, a folder that cannot be read or that
// holds no script).
std::variant<std::vector<SuiteScript>, std::string> FindScripts(const std::vector<std::string>& paths);

// Part `shard` (from 1) of `shards`: every shards-th script of the order
// found, so that machines given the same PATHs agree whatever folder they
// are in, and each script is in one part.
std::vector<SuiteScript> Shard(const std::vector<SuiteScript>& scripts, unsigned shard, unsigned shards);

// Where a script's run leaves what it does: the state folder to run on (its
// header's state copied into it) and the transcript. Its account goes to
// standard output and its messages to standard error, which the suite keeps.
struct ScriptRunPlace {
    std::string stateDir;
    std::string transcript;
};

// Runs one script as --script would, in the process it is given: returns,
// with the status to exit with, only when the program cannot start.
using RunOneScript = std::function<int(const SuiteScript&, const ScriptRunPlace&)>;

// The whole of terminal-sim test: the status to exit with.
int RunSuite(const RunnerOptions::Suite& suite, const RunOneScript& runOne);

}  // namespace terminal
