// terminal-sim test's parts: the header a script runs by, the scripts found
// under the paths given, the shards they split into, and the lines and
// names its reports give them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "sim/script_header.h"
#include "sim/suite_reports.h"
#include "sim/test_suite.h"
#include "support/run.h"

namespace {

using terminal::SuiteScript;

// The comment line is skipped. The quoted program path keeps its space as one word, each options
// line is kept with its words and line number, and reading stops at "ok".
TEST(ScriptHeader, IsReadUpToTheFirstAction) {
    auto read = terminal::ReadScriptHeader(
        "# a comment\n"
        "program \"../my programs/Velkin\"\n"
        "options --absent FIO1:\n"
        "options --code-page 1252\n"
        "state states/one\n"
        "ok\n");
    auto* header = std::get_if<terminal::ScriptHeader>(&read);
    ASSERT_TRUE(header) << std::get<ce::ScriptError>(read).message;
    ASSERT_TRUE(header->program);
    EXPECT_EQ(header->program->word, "../my programs/Velkin");
    EXPECT_EQ(header->program->line, 2);
    ASSERT_EQ(header->options.size(), 2u);
    EXPECT_EQ(header->options[1].line, 4);
    EXPECT_EQ(header->options[1].words, (std::vector<std::string>{"--code-page", "1252"}));
    ASSERT_TRUE(header->state);
    EXPECT_EQ(header->state->word, "states/one");
}

// Each case must fail at the given line with exactly this message. A repeated program is caught
// even with an options line between the two, and the message names the first line. Empty quoted
// words, and a second word after program, are refused.
TEST(ScriptHeader, SaysEachThingOnce) {
    struct Case {
        std::string script;
        int line;
        std::string says;
    } cases[] = {
        {"program Velkin\noptions --absent HAL\nprogram Tarnell\n", 3, "program again: line 1 gave it already"},
        {"state a\nstate b\n", 2, "state again: line 1 gave it already"},
        {"program \"\"\n", 1, "program needs a name or a path"},
        {"state \"\"\n", 1, "state needs a folder"},
        {"program Velkin Tarnell\n", 1, "unexpected \"Tarnell\" after program"},
    };
    for (const Case& c : cases) {
        auto read = terminal::ReadScriptHeader(c.script);
        auto* error = std::get_if<ce::ScriptError>(&read);
        ASSERT_TRUE(error) << c.script;
        EXPECT_EQ(error->line, c.line) << c.script;
        EXPECT_EQ(error->message, c.says) << c.script;
    }
}

// A relative path is joined to the script's folder without collapsing "..". A script with no
// folder, or "-", leaves the path as given, and an absolute path is kept unchanged.
TEST(ScriptHeader, PathsAreBesideTheScript) {
    EXPECT_EQ(terminal::BesideScript("suite/velkin/a.script", "../states/s"), "suite/velkin/../states/s");
    EXPECT_EQ(terminal::BesideScript("a.script", "states/s"), "states/s");
    EXPECT_EQ(terminal::BesideScript("suite/a.script", "/abs/s"), "/abs/s");
    EXPECT_EQ(terminal::BesideScript("-", "states/s"), "states/s");
}

// A folder of scripts and other files, as a team's suite might hold.
class SuiteFolder : public ::testing::Test {
protected:
    // Scripts are created at several depths and out of order (b before a), alongside files that
    // must not be found: README.md, a state file, notes.script.txt, and other.txt outside the
    // suite. The "empty" folder holds nothing.
    void SetUp() override {
        for (const char* folder : {"suite", "suite/velkin", "suite/velkin/deep", "suite/tarnell", "suite/states",
                                   "suite/states/s", "empty"})
            mkdir((dir / folder).c_str(), 0755);
        for (const char* file : {"suite/b.script", "suite/a.script", "suite/velkin/z.script", "suite/velkin/deep/x.script",
                                 "suite/tarnell/t1.script", "suite/tarnell/t2.script", "suite/README.md",
                                 "suite/states/s/device-id", "suite/velkin/notes.script.txt", "other.txt"})
            test::WriteFile(dir / file, "ok\n");
    }

    // Reduces found scripts to their relative names so whole lists can be compared at once.
    std::vector<std::string> Relative(const std::vector<SuiteScript>& scripts) {
        std::vector<std::string> names;
        for (const auto& s : scripts) names.push_back(s.relative);
        return names;
    }

    test::TempDir dir;
};

// Only names ending in ".script" are found, sorted by relative path: "tarnell/" comes before
// "velkin/", and "velkin/deep/x.script" before "velkin/z.script" because 'd' < 'z'.
TEST_F(SuiteFolder, FindsEveryScriptInTheOrderOfTheirPaths) {
    auto found = terminal::FindScripts({dir / "suite"});
    ASSERT_TRUE(std::holds_alternative<std::vector<SuiteScript>>(found)) << std::get<std::string>(found);
    const auto& scripts = std::get<std::vector<SuiteScript>>(found);
    EXPECT_EQ(Relative(scripts), (std::vector<std::string>{"a.script", "b.script", "tarnell/t1.script", "tarnell/t2.script",
                                                           "velkin/deep/x.script", "velkin/z.script"}));
    // path keeps the full path while relative is the part under the given folder.
    EXPECT_EQ(scripts[2].path, dir / "suite/tarnell/t1.script");
}

// Roots are taken in the order given, each named relative to its own root. other.txt is taken
// although it is not a *.script, because it was given as a file. z.script and deep/x.script,
// reached again through "suite", are not listed a second time.
TEST_F(SuiteFolder, AFileGivenIsTakenAndAScriptReachedTwiceRunsOnce) {
    auto found = terminal::FindScripts({dir / "suite/velkin", dir / "other.txt", dir / "suite"});
    ASSERT_TRUE(std::holds_alternative<std::vector<SuiteScript>>(found)) << std::get<std::string>(found);
    const auto& scripts = std::get<std::vector<SuiteScript>>(found);
    EXPECT_EQ(Relative(scripts), (std::vector<std::string>{"deep/x.script", "z.script", "other.txt", "a.script", "b.script",
                                                           "tarnell/t1.script", "tarnell/t2.script"}));
    // root is the index of the path in the list, and other.txt was the second path.
    EXPECT_EQ(scripts[2].root, 1u);
}

// Each bad path follows a good one, so a single bad path fails the whole search with exactly this
// message.
TEST_F(SuiteFolder, APathWithNoScriptIsAnError) {
    struct Case {
        std::string path, says;
    } cases[] = {
        {dir / "missing", "no script or folder " + dir / "missing" + ": No such file or directory"},
        {dir / "empty", "no *.script under " + dir / "empty"},
        {"/dev/null", "/dev/null is neither a script nor a folder"},
    };
    for (const Case& c : cases) {
        auto found = terminal::FindScripts({dir / "suite", c.path});
        ASSERT_TRUE(std::holds_alternative<std::string>(found)) << c.path;
        EXPECT_EQ(std::get<std::string>(found), c.says);
    }
}

// However many machines share the suite, each script runs on exactly one,
// and machines that find the suite in different folders agree.
TEST_F(SuiteFolder, ShardsSplitTheSuiteWithoutOverlap) {
    // For 1 to 4 shards, the shards together must hold each script exactly once as a multiset, and
    // none may exceed ceil(n/shards), e.g. 6 scripts over 4 shards gives at most 2.
    auto all = std::get<std::vector<SuiteScript>>(terminal::FindScripts({dir / "suite"}));
    // The same suite elsewhere, reached by another path.
    std::string elsewhere = dir / "checkout";
    ASSERT_EQ(symlink((dir / "suite").c_str(), elsewhere.c_str()), 0);
    auto moved = std::get<std::vector<SuiteScript>>(terminal::FindScripts({elsewhere + "/"}));
    for (unsigned shards = 1; shards <= 4; ++shards) {
        std::multiset<std::string> union_;
        for (unsigned k = 1; k <= shards; ++k) {
            auto part = terminal::Shard(all, k, shards);
            EXPECT_EQ(Relative(part), Relative(terminal::Shard(moved, k, shards))) << k << "/" << shards;
            EXPECT_LE(part.size(), (all.size() + shards - 1) / shards) << "unbalanced: " << k << "/" << shards;
            for (const auto& s : part) union_.insert(s.relative);
        }
        auto names = Relative(all);
        EXPECT_EQ(union_, std::multiset<std::string>(names.begin(), names.end())) << shards << " shards";
    }
    // Six scripts over 7 shards leave the 7th shard empty.
    EXPECT_TRUE(terminal::Shard(all, 7, 7).empty());
}

// The classname is the script's folders joined with '.', and the name is the file name without its
// final ".script". A top-level script has an empty classname, and a file named just ".script"
// keeps its whole name.
TEST(SuiteReports, NameEachScriptByItsPlaceUnderItsPath) {
    struct Case {
        std::string relative, classname, name;
    } cases[] = {
        {"velkin/read.script", "velkin", "read"},
        {"a/b/c/read.script", "a.b.c", "read"},
        {"top.script", "", "top"},
        {"odd.name.script", "", "odd.name"},
        {".script", "", ".script"},
    };
    for (const Case& c : cases) {
        // The "x/" in path never shows in the expected names, so both names come from relative.
        SuiteScript s{"x/" + c.relative, c.relative, 0};
        EXPECT_EQ(terminal::JUnitClassName(s), c.classname) << c.relative;
        EXPECT_EQ(terminal::JUnitTestName(s), c.name) << c.relative;
    }
}

TEST(SuiteReports, TellEachScriptOnOneLineOfPlainText) {
    // The duration is printed to three decimals: 0.0123 s becomes "0.012 s".
    terminal::ScriptOutcome passed{{"s/a.script", "a.script", 0}, true, 0.0123, "", ""};
    EXPECT_EQ(terminal::OutcomeLine(passed), "ok s/a.script (0.012 s)");
    // ESC, newline and CR in the path and message are written as \x1b, \n and \r, keeping the
    // report to one line with no control bytes. The message's own backslash text stays single in
    // this line.
    terminal::ScriptOutcome failed{{"s/\x1b[2Jb\n.script", "b.script", 0}, false, 1.5,
                                   "line 3: expect-box \"x\\u001b\" does not hold\r", ""};
    EXPECT_EQ(terminal::OutcomeLine(failed),
              "FAIL s/\\x1b[2Jb\\n.script (1.500 s): line 3: expect-box \"x\\u001b\" does not hold\\r");
    // TAP's YAML message quotes the already-escaped text again, doubling each backslash and
    // escaping each quote; 1.5 s becomes duration_ms 1500.
    EXPECT_EQ(terminal::TapResult(2, failed),
              "not ok 2 - s/\\x1b[2Jb\\n.script\n"
              "  ---\n"
              "  message: \"line 3: expect-box \\\"x\\\\u001b\\\" does not hold\\\\r\"\n"
              "  duration_ms: 1500\n"
              "  ...\n");
    terminal::ScriptOutcome hash{{"s/#1.script", "#1.script", 0}, true, 0, "", ""};
    // A '#' in the description is written as "\#".
    EXPECT_EQ(terminal::TapResult(1, hash), "ok 1 - s/\\#1.script\n") << "a '#' would start a TAP directive";
    // An empty run still prints the version line, and its plan is "1..0 # SKIP" followed by the
    // reason.
    EXPECT_EQ(terminal::TapPlan(0, "no scripts in shard 3/4"), "TAP version 13\n1..0 # SKIP no scripts in shard 3/4\n");
}

}  // namespace
