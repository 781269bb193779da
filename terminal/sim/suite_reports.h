// What terminal-sim test tells of its scripts: a line for each as it ends,
// JUnit XML for CI servers, and TAP version 13.
#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "sim/test_suite.h"

namespace terminal {

struct ScriptOutcome {
    SuiteScript script;
    bool passed = false;
    double seconds = 0;
    std::string reason;   // a failure's one line
    std::string account;  // the run's readable account, then what it said on standard error
};

struct SuiteRun {
    std::string name;            // "terminal-sim test", and the shard when split
    std::time_t started = 0;
    double seconds = 0;
};

// "ok PATH (0.05 s)", "FAIL PATH (0.04 s): REASON".
std::string OutcomeLine(const ScriptOutcome& outcome);

// The testcase's classname: the folder under its PATH, '/' as '.'; and its
// name: the file's, without ".script".
std::string JUnitClassName(const SuiteScript& script);
std::string JUnitTestName(const SuiteScript& script);

// The whole report, in the order the scripts were found.
std::string JUnitXml(const std::vector<ScriptOutcome>& outcomes, const SuiteRun& run);

// TAP: the version and the plan; then a result line each, a failure with
// its reason in a YAML block.
std::string TapPlan(size_t count, const std::string& skipReason);
std::string TapResult(size_t number, const ScriptOutcome& outcome);

}  // namespace terminal
