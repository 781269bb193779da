// terminal-sim's options: what each sets, and one clear line for bad input.
#include <gtest/gtest.h>

#include "sim/options.h"

namespace {

using terminal::ParseRunnerOptions;
using terminal::RunnerOptions;

// Passes one value to each option a plain run takes. ParseRunnerOptions returns a variant holding
// either the parsed RunnerOptions or a one-line error string, and every test here checks which one
// it got.
TEST(RunnerOptions, SetsEveryPartOfTheRun) {
    // "--refuse=HAL" uses the joined form while the rest pass their value as the next word, so one
    // call covers both spellings.
    auto parsed = ParseRunnerOptions({"--state", "/tmp/s", "--absent", "FIO1:", "--refuse=HAL", "--code-page", "1252",
                                      "--device-id", "café", "--script", "-", "--transcript", "out.jsonl", "Velkin"});
    auto* o = std::get_if<RunnerOptions>(&parsed);
    // If the pointer is null the variant holds the error, so printing std::get<std::string> shows
    // why parsing failed instead of just failing the assertion.
    ASSERT_TRUE(o) << std::get<std::string>(parsed);
    EXPECT_EQ(o->config.stateDir, "/tmp/s");
    // Driver names are kept exactly as typed, trailing colon included.
    EXPECT_EQ(o->config.absent, std::set<std::string>{"FIO1:"});
    EXPECT_TRUE(o->config.Refuses("HAL"));
    EXPECT_EQ(o->config.codePage, 1252u);
    ASSERT_TRUE(o->config.deviceId);
    // "café" is five bytes in UTF-8 (the é takes 0xC3 0xA9), but in code page 1252 the é is the
    // single byte 0xE9 at index 3. The zero at index 4 shows the text is re-encoded rather than
    // copied as UTF-8.
    EXPECT_EQ((*o->config.deviceId)[3], 0xE9) << "the ID is encoded in the chosen code page";
    EXPECT_EQ((*o->config.deviceId)[4], 0);
    EXPECT_EQ(o->script, "-");
    EXPECT_EQ(o->transcript, "out.jsonl");
    EXPECT_EQ(o->program, "Velkin");
}

TEST(RunnerOptions, HexIdIsZeroFilled) {
    // The hex text mixes upper and lower case and has spaces between byte pairs. Both are
    // accepted, giving the four bytes D6 D0 CE C4.
    auto parsed = ParseRunnerOptions({"--device-id-hex", "D6D0 ce c4", "Velkin"});
    auto* o = std::get_if<RunnerOptions>(&parsed);
    ASSERT_TRUE(o) << std::get<std::string>(parsed);
    // DeviceIdBytes{} starts every byte at zero, so the comparison also proves the bytes after the
    // fourth are zero-filled.
    terminal::DeviceIdBytes expected{};
    expected[0] = 0xD6;
    expected[1] = 0xD0;
    expected[2] = 0xCE;
    expected[3] = 0xC4;
    EXPECT_EQ(*o->config.deviceId, expected);
}

// One rejected command line, paired with a fragment that must appear in its error.
struct Bad {
    std::vector<std::string> args;
    std::string says;
};
// Lets gtest name a failing case by its expected text instead of dumping the struct's bytes.
void PrintTo(const Bad& c, std::ostream* os) { *os << c.says; }

class BadRunnerInput : public ::testing::TestWithParam<Bad> {};

// Each bad input must be rejected with a message that contains the expected fragment and has no
// newline.
TEST_P(BadRunnerInput, IsOneClearLine) {
    auto parsed = ParseRunnerOptions(GetParam().args);
    auto* error = std::get_if<std::string>(&parsed);
    ASSERT_TRUE(error) << "accepted";
    // A substring match, so each case pins only the part of the message it is about.
    EXPECT_NE(error->find(GetParam().says), std::string::npos) << *error;
    EXPECT_EQ(error->find('\n'), std::string::npos);
}

// Worked sizes: "414" has three hex digits, so one is left over. 130 hex digits make 65 bytes and
// 65 'A's take 65 bytes, one over the 64 the ID holds. "A" plus 32 two-byte characters in the
// default code page 936 also makes 1 + 64 = 65. "fio1:" is rejected, so driver names match
// case-sensitively. 0x1FFFFFFFF needs more than 32 bits. In the last escaping case, "--" plus 198
// x's is 200 characters of echoed text before the ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Options, BadRunnerInput,
    ::testing::Values(Bad{{"--bogus", "Velkin"}, "unknown option --bogus"},
                      Bad{{"--absent", "GPS1:", "Velkin"}, "unknown driver \"GPS1:\""},
                      Bad{{"--refuse", "fio1:", "Velkin"}, "unknown driver"},
                      Bad{{"--absent", "FIO1:", "--refuse", "FIO1:", "Velkin"}, "both absent and refusing"},
                      Bad{{"--device-id-hex", "41zz", "Velkin"}, "not hex"},
                      Bad{{"--device-id-hex", "414", "Velkin"}, "odd number"},
                      Bad{{"--device-id-hex", std::string(130, 'A'), "Velkin"}, "65 bytes is over the 64"},
                      Bad{{"--device-id", std::string(65, 'A'), "Velkin"}, "takes 65 bytes"},
                      Bad{{"--device-id", "A中中中中中中中中中中中中中中中中中中中中中中中中中中中中中中中中", "Velkin"}, "takes 65 bytes in code page 936"},
                      Bad{{"--device-id", "中", "--code-page", "1252", "Velkin"}, "cannot hold"},
                      Bad{{"--device-id", "A", "--device-id-hex", "41", "Velkin"}, "not both"},
                      Bad{{"--code-page", "999", "Velkin"}, "unsupported code page \"999\""},
                      Bad{{"--code-page", "abc", "Velkin"}, "unsupported code page"},
                      Bad{{"--state"}, "--state needs a value"},
                      Bad{{"Velkin", "Tarnell"}, "one too many"},
                      Bad{{"--absent", "GPR1:", "--refuse", "GPR1:", "Tarnell"}, "both absent and refusing"},
                      Bad{{"--status", "Tarnell"}, "--status runs no program: drop \"Tarnell\""},
                      Bad{{"--status", "--refuse", "HAL"}, "--status runs no program"},
                      Bad{{"--status", "--script", "-"}, "--status runs no program"},
                      Bad{{"--status", "--fail", "Store:1"}, "--status runs no program"},
                      Bad{{"--refuse", "FIO1:0xZZ", "Velkin"}, "the control code to refuse"},
                      Bad{{"--refuse", "FIO1:0x1FFFFFFFF", "Velkin"}, "the control code to refuse"},
                      Bad{{"--absent", "FIO1:0xF0072120", "Velkin"}, "an absent driver takes no request"},
                      Bad{{"--fail", "OpenFile:1", "Velkin"}, "unknown call \"OpenFile\""},
                      Bad{{"--fail", "CreateFileW", "Velkin"}, "say which call of CreateFileW"},
                      Bad{{"--fail", "CreateFileW:0", "Velkin"}, "counting from 1"},
                      Bad{{"--fail", "CreateFileW:-2", "Velkin"}, "counting from 1"},
                      // What the user typed comes back as one line of plain text, cut short.
                      Bad{{"--bo\ngus", "Velkin"}, "unknown option --bo\\ngus"},
                      Bad{{"--\x1b[31mred", "Velkin"}, "unknown option --\\x1b[31mred"},
                      Bad{{"--code-page", "12\r52", "Velkin"}, "\"12\\r52\""},
                      Bad{{"--absent", "\xff\xfe", "Velkin"}, "\"\\xff\\xfe\""},
                      Bad{{"--" + std::string(300, 'x'), "Velkin"}, "--" + std::string(198, 'x') + "… (terminal-sim"},
                      // Which options go together, as their rows say.
                      Bad{{"--wine", "--fail", "CreateFileW:1", "Velkin"}, "--fail does not reach a program under Wine"},
                      Bad{{"--fail-startup", "--wine", "Velkin"}, "--fail-startup does not reach a program under Wine"},
                      Bad{{"--wine"}, "--wine runs a program: name it"},
                      Bad{{"--status", "--reset"}, "--status and --reset do different things: give one"},
                      Bad{{"--status", "--script", "x"}, "--status runs no program: it takes only --code-page, --state, "
                                                         "--device-id and --device-id-hex"},
                      Bad{{"--reset", "--device-id", "X"}, "--reset runs no program: it takes only --state"},
                      Bad{{"--controls", "Velkin", "Tarnell"}, "--controls PROGRAM lists that program's controls and "
                                                               "runs nothing: drop \"Tarnell\""},
                      Bad{{"--controls", "Velkin", "--script", "-"}, "it takes only --code-page and --state"},
                      Bad{{"--screenshot", "/tmp", "--wine", "Velkin"}, "--screenshot with --wine needs --script"},
                      Bad{{"--status=yes"}, "--status takes no value"},
                      Bad{{"--record", "r.script", "--script", "x", "Velkin"},
                          "--record writes what a person does on the screen: it does not go with --script"},
                      Bad{{"--record", "", "Velkin"}, "--record needs a file"},
                      Bad{{"--record", "r.script", "--wine", "Velkin"}, "--record does not reach a program under Wine"},
                      Bad{{"test", "--record", "r.script", "s"}, "--record does not go with test"},
                      Bad{{"--device-id-hex", "41", "--device-id", "A", "Velkin"}, "give --device-id-hex or --device-id, not both"},
                      // terminal-sim test.
                      Bad{{"test"}, "test needs the scripts: give their files or folders"},
                      Bad{{"test", "--jobs", "0", "s"}, "--jobs \"0\": a number of scripts at once, from 1 to 1024"},
                      Bad{{"test", "--jobs", "4x", "s"}, "--jobs \"4x\""},
                      Bad{{"test", "--shard", "0/4", "s"}, "--shard \"0/4\": K/N, part K of N, K from 1 to N"},
                      Bad{{"test", "--shard", "5/4", "s"}, "--shard \"5/4\""},
                      Bad{{"test", "--shard", "1/0", "s"}, "--shard \"1/0\""},
                      Bad{{"test", "--shard", "2", "s"}, "--shard \"2\""},
                      Bad{{"test", "--junit", "-", "s"}, "--junit needs a file"},
                      Bad{{"test", "--state", "/tmp/s", "s"}, "--state does not go with test: it takes only"},
                      Bad{{"test", "--script", "x", "s"}, "--script does not go with test"},
                      Bad{{"test", "--wine", "s"}, "test and --wine do different things: give one"},
                      Bad{{"--tap", "Velkin"}, "--tap does not go with a run on this host"}));

// A script's header gives the run's options after the command line's: the
// options that add up add to the command line's, another gives way to the
// command line's, and an ID given either way replaces either.
struct Combined {
    // Used as the gtest case name by the generator lambda at the end of the instantiation.
    const char* name;
    // Words given on the command line, read before any header line.
    std::vector<std::string> commandLine;
    // Header lines, each a line number with its option words, as the braces in the cases show.
    std::vector<terminal::ScriptOptions> header;
    // The absent drivers expected after combining both sources.
    std::set<std::string> absent;
    // Only checked to be refused; refusals not listed here are not checked against.
    std::vector<std::string> refusing;
    // Expected code page; cases that give none expect 936.
    unsigned codePage;
    std::string idStart;  // the stored ID's first bytes
    // Expected number of --fail entries across both sources.
    size_t failCalls;
};
void PrintTo(const Combined& c, std::ostream* os) { *os << c.name; }

class HeaderOptions : public ::testing::TestWithParam<Combined> {};

TEST_P(HeaderOptions, CombineWithTheCommandLine) {
    const Combined& c = GetParam();
    // The header is passed alongside the standard option table, so header options go through the
    // same table as the command line's.
    auto parsed = ParseRunnerOptions(c.commandLine, terminal::RunnerOptionTable(), c.header);
    auto* o = std::get_if<RunnerOptions>(&parsed);
    ASSERT_TRUE(o) << std::get<std::string>(parsed);
    EXPECT_EQ(o->config.absent, c.absent);
    for (const auto& name : c.refusing) EXPECT_TRUE(o->config.Refuses(name)) << name;
    EXPECT_EQ(o->config.codePage, c.codePage);
    // An empty idStart means neither source gave an ID, so none may be set.
    if (c.idStart.empty()) {
        EXPECT_FALSE(o->config.deviceId);
    } else {
        ASSERT_TRUE(o->config.deviceId);
        // Compares only the leading bytes; the zero fill is covered by HexIdIsZeroFilled.
        EXPECT_EQ(std::string(o->config.deviceId->begin(), o->config.deviceId->begin() + c.idStart.size()), c.idStart);
    }
    EXPECT_EQ(o->config.failCalls.size(), c.failCalls);
}

// RepeatedOnesAddUp gathers SDH1: from the command line with GPR1: and BKL1: from two header
// lines, and one --fail from each side gives a count of 2. In the last case, "é" given on the
// command line comes out as 0xE9 because the header picks 1252. That shows the ID is encoded only
// after both sources are merged.
INSTANTIATE_TEST_SUITE_P(
    Precedence, HeaderOptions,
    ::testing::Values(
        Combined{"TheHeaderAlone", {"--script", "s"}, {{2, {"--absent", "GPR1:", "--code-page=1252", "--device-id", "Café"}}},
                 {"GPR1:"}, {}, 1252, "Caf\xe9", 0},
        Combined{"RepeatedOnesAddUp", {"--absent", "SDH1:", "--refuse", "HAL", "--fail", "Store:1", "--script", "s"},
                 {{2, {"--absent", "GPR1:", "--refuse", "FIO1:", "--fail", "CreateFileW:1"}}, {3, {"--absent", "BKL1:"}}},
                 {"GPR1:", "BKL1:", "SDH1:"}, {"FIO1:", "HAL"}, 936, "", 2},
        Combined{"TheCommandLineReplacesAnOptionGivenOnce", {"--code-page", "1252", "--device-id", "B", "--script", "s"},
                 {{2, {"--code-page", "936", "--device-id", "A"}}}, {}, {}, 1252, "B", 0},
        Combined{"AnIdOnTheCommandLineReplacesTheHeadersHex", {"--device-id", "B", "--script", "s"},
                 {{2, {"--device-id-hex", "41"}}}, {}, {}, 936, "B", 0},
        Combined{"AHexIdOnTheCommandLineReplacesTheHeadersText", {"--device-id-hex", "43", "--script", "s"},
                 {{2, {"--device-id", "A"}}}, {}, {}, 936, "C", 0},
        // The header's code page reads the command line's ID.
        Combined{"TheHeadersCodePageReadsTheCommandLinesId", {"--device-id", "é", "--script", "s"},
                 {{2, {"--code-page", "1252"}}}, {}, {}, 1252, "\xe9", 0}),
    [](const auto& info) { return info.param.name; });

// A header line that must be rejected, and the exact error it must produce.
struct BadHeader {
    std::vector<std::string> commandLine;
    std::vector<std::string> words;
    std::string says;
};
void PrintTo(const BadHeader& c, std::ostream* os) { *os << c.says; }

class BadHeaderOptions : public ::testing::TestWithParam<BadHeader> {};

TEST_P(BadHeaderOptions, NameTheirLine) {
    auto parsed = ParseRunnerOptions(GetParam().commandLine, terminal::RunnerOptionTable(), {{7, GetParam().words}});
    auto* error = std::get_if<std::string>(&parsed);
    ASSERT_TRUE(error) << "accepted";
    // Exact equality here, unlike the fragment match for command-line errors, so the whole wording
    // of header errors is pinned.
    EXPECT_EQ(*error, GetParam().says);
}

// The last case gives --wine on the command line and --fail in the header. The conflict check
// therefore spans both sources and blames the header line.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadHeaderOptions,
    ::testing::Values(
        BadHeader{{"--script", "s"}, {"--state", "/tmp/x"},
                  "line 7: options: --state does not shape the run: a script's options are --absent, --refuse, "
                  "--code-page, --device-id, --device-id-hex, --fail and --fail-startup"},
        BadHeader{{"--script", "s"}, {"--help"}, "line 7: options: --help does not shape the run: a script's options are "
                                                  "--absent, --refuse, --code-page, --device-id, --device-id-hex, --fail and --fail-startup"},
        BadHeader{{"--script", "s"}, {"Velkin"}, "line 7: options: \"Velkin\" is no option (the program goes on a line of its own: program NAME)"},
        BadHeader{{"--script", "s"}, {"--bogus"}, "line 7: options: unknown option --bogus (terminal-sim --help lists the options)"},
        BadHeader{{"--script", "s"}, {"--refuse"}, "line 7: options: --refuse needs a value"},
        BadHeader{{"--script", "s"}, {"--code-page", "77"}, "line 7: options: unsupported code page \"77\" (supported: 437, 850, 874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258)"},
        BadHeader{{"--script", "s"}, {"--device-id", std::string(65, 'x')}, "line 7: options: --device-id: \"" + std::string(65, 'x') + "\" takes 65 bytes in code page 936, over the 64 the ID holds"},
        BadHeader{{"--script", "s"}, {"--device-id", "A", "--device-id-hex", "41"}, "line 7: options: give --device-id or --device-id-hex, not both"},
        BadHeader{{"--wine", "--script", "s"}, {"--fail", "CreateFileW:1"}, "line 7: options: --fail does not reach a program under Wine"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// In test mode the suite's own options sit alongside options that shape each script's run, and the
// remaining words are script paths.
TEST(RunnerOptions, TestTakesItsOwnOptionsAndThoseThatShapeEachRun) {
    auto parsed = ParseRunnerOptions({"test", "--jobs", "3", "--shard=2/5", "--junit", "r.xml", "--tap", "--refuse", "FIO1:",
                                      "--code-page", "1252", "a", "b/c.script"});
    auto* o = std::get_if<RunnerOptions>(&parsed);
    ASSERT_TRUE(o) << std::get<std::string>(parsed);
    EXPECT_EQ(o->mode, terminal::Mode::Test);
    EXPECT_EQ(o->suite.jobs, 3u);
    // "--shard=2/5" splits into part 2 of 5 parts.
    EXPECT_EQ(o->suite.shard, 2u);
    EXPECT_EQ(o->suite.shards, 5u);
    EXPECT_EQ(o->suite.junit, "r.xml");
    EXPECT_TRUE(o->suite.tap);
    EXPECT_EQ(o->suite.paths, (std::vector<std::string>{"a", "b/c.script"}));
    // The shaping options come back in joined "--name=value" form whatever spelling was typed, and
    // only those options are included, not the suite's own.
    EXPECT_EQ(o->suite.runArgs, (std::vector<std::string>{"--refuse=FIO1:", "--code-page=1252"}));
}

TEST(RunnerOptions, ARefusalMayNameOneControlCode) {
    // 4026999112 is the decimal for 0xF0072148, so a code may be given in decimal as well as hex.
    auto parsed = ParseRunnerOptions({"--refuse", "FIO1:0xF0072120", "--refuse", "HAL:0x01013F00", "--refuse", "GPR1:",
                                      "--refuse", "GPR1:4026999112", "Tarnell"});
    auto* o = std::get_if<RunnerOptions>(&parsed);
    ASSERT_TRUE(o) << std::get<std::string>(parsed);
    using Codes = std::set<uint32_t>;
    // GPR1: was first refused with no code, meaning every request, and the later code does not
    // narrow that refusal.
    EXPECT_EQ(o->config.refusing, (std::map<std::string, Codes>{
                                      {"FIO1:", Codes{0xF0072120}}, {"HAL", Codes{0x01013F00}}, {"GPR1:", Codes{}}}))
        << "a refusal of every request stays one whatever codes come after";
}

TEST(RunnerOptions, FailTakesACallAndWhichOfItsCalls) {
    // The count says which call of that name fails, counting from 1.
    auto parsed = ParseRunnerOptions({"--fail", "CreateFileW:2", "--fail=Store:1", "Velkin"});
    auto* o = std::get_if<RunnerOptions>(&parsed);
    ASSERT_TRUE(o) << std::get<std::string>(parsed);
    // Entries stay in the order given, each a call name with its 1-based call number.
    EXPECT_EQ(o->config.failCalls, (std::vector<std::pair<std::string, uint64_t>>{{"CreateFileW", 2}, {"Store", 1}}));
}

TEST(RunnerOptions, EveryDriverOfTheTerminalCanBeAbsentOrRefusing) {
    // HAL has no trailing colon and still counts as a driver.
    auto parsed = ParseRunnerOptions({"--absent", "GPR1:", "--absent", "SDH1:", "--refuse", "BKL1:", "--refuse", "FIO1:",
                                      "--absent", "HAL", "Tarnell"});
    auto* o = std::get_if<RunnerOptions>(&parsed);
    ASSERT_TRUE(o) << std::get<std::string>(parsed);
    EXPECT_EQ(o->config.absent, (std::set<std::string>{"GPR1:", "SDH1:", "HAL"}));
    using Codes = std::set<uint32_t>;
    // A refused driver named without a code maps to an empty set, which stands for every request.
    EXPECT_EQ(o->config.refusing, (std::map<std::string, Codes>{{"BKL1:", Codes{}}, {"FIO1:", Codes{}}}))
        << "no codes listed: every request";
}

TEST(RunnerOptions, NoProgramMeansTheHomeScreen) {
    // Options alone are accepted without a program word.
    auto parsed = ParseRunnerOptions({"--refuse", "HAL"});
    auto* o = std::get_if<RunnerOptions>(&parsed);
    ASSERT_TRUE(o) << std::get<std::string>(parsed);
    EXPECT_EQ(o->program, "");
    // The script is unset, not an empty path, when --script is not given.
    EXPECT_FALSE(o->script);
}

TEST(RunnerOptions, StatusTakesTheStateTheCodePageAndAnIdToStore) {
    // The ID is accepted here because --status takes it to store, not to run with.
    auto parsed = ParseRunnerOptions({"--status", "--state", "/tmp/s", "--code-page", "1252", "--device-id", "X"});
    auto* o = std::get_if<RunnerOptions>(&parsed);
    ASSERT_TRUE(o) << std::get<std::string>(parsed);
    EXPECT_EQ(o->mode, terminal::Mode::Status);
    // Only presence is checked; the stored bytes follow the same encoding as in a run.
    EXPECT_TRUE(o->config.deviceId);
    EXPECT_EQ(o->program, "");
}

// A subcommand is a row whose selector is a word, first on the line, with
// options of its own: the table here makes --status one ("status").
TEST(RunnerOptions, ASubcommandIsARowOfTheTable) {
    // Works on a copy of the standard table, so other tests still see --status as a dashed option.
    terminal::OptionTable table = terminal::RunnerOptionTable();
    // Setting a mode's selector to a bare word makes that word, placed first, choose the mode.
    for (auto& mode : table.modes)
        if (mode.mode == terminal::Mode::Status) mode.selector = "status";
    // The new row lists only Mode::Status among its modes, so it is accepted there and rejected
    // elsewhere.
    table.options.push_back({"--verbose", "", "", terminal::Completion::None, {}, {terminal::Mode::Status}, terminal::Shaping::None, "", "",
                             nullptr, terminal::Section::State, "say more"});
    auto parsed = ParseRunnerOptions({"status", "--verbose", "--state", "/tmp/s"}, table);
    auto* o = std::get_if<RunnerOptions>(&parsed);
    ASSERT_TRUE(o) << std::get<std::string>(parsed);
    EXPECT_EQ(o->mode, terminal::Mode::Status);
    EXPECT_EQ(o->config.stateDir, "/tmp/s");
    // Outside status mode the same option gets the wording --tap gets outside test mode.
    parsed = ParseRunnerOptions({"--verbose", "Velkin"}, table);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), "--verbose does not go with a run on this host");
    // "status" after a program name is an extra word, not a mode, so the line is rejected.
    parsed = ParseRunnerOptions({"Velkin", "status"}, table);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << "a subcommand is the first word only";
}

}  // namespace
