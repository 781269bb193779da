// A recording's file and header: nothing written over, and a header that
// the runner reads back to the run the session was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "sim/options.h"
#include "sim/recording.h"
#include "sim/script_header.h"
#include "support/run.h"

namespace {

using terminal::DeviceIdBytes;

DeviceIdBytes Id(const std::string& prefix) {
    DeviceIdBytes id{};
    std::copy(prefix.begin(), prefix.end(), id.begin());
    return id;
}

struct Header {
    const char* name;
    std::string program;
    std::vector<std::string> runArgs;  // as the runner keeps them
    DeviceIdBytes startId;
    std::optional<std::string> state;
    std::vector<std::string> lines;  // after the comment
};
void PrintTo(const Header& h, std::ostream* os) { *os << h.name; }

class RecordingHeader : public ::testing::TestWithParam<Header> {};

// The header's lines, then the same lines read back as the runner reads a
// script: the same program, state and options, the ID the session started with.
TEST_P(RecordingHeader, ReadsBackToTheRunTheSessionWas) {
    const Header& h = GetParam();
    auto lines = terminal::RecordingHeader(h.program, h.runArgs, h.startId, h.state);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("# ", 0), 0u) << "a comment first";
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), h.lines);

    std::string text;
    for (const auto& line : lines) text += line + "\n";
    auto read = terminal::ReadScriptHeader(text + "cancel\n");
    ASSERT_TRUE(std::holds_alternative<terminal::ScriptHeader>(read)) << std::get<ce::ScriptError>(read).message;
    const auto& header = std::get<terminal::ScriptHeader>(read);
    ASSERT_TRUE(header.program);
    EXPECT_EQ(header.program->word, h.program);
    EXPECT_EQ(header.state ? std::optional(header.state->word) : std::nullopt, h.state);
    auto parsed = terminal::ParseRunnerOptions({"--script", "s"}, terminal::RunnerOptionTable(), header.options);
    ASSERT_TRUE(std::holds_alternative<terminal::RunnerOptions>(parsed)) << std::get<std::string>(parsed);
    const auto& o = std::get<terminal::RunnerOptions>(parsed);
    EXPECT_EQ(o.config.deviceId, h.startId);
    // The rest as the session's own options said.
    auto session = terminal::ParseRunnerOptions(h.runArgs);
    ASSERT_TRUE(std::holds_alternative<terminal::RunnerOptions>(session)) << std::get<std::string>(session);
    const auto& s = std::get<terminal::RunnerOptions>(session);
    EXPECT_EQ(o.config.absent, s.config.absent);
    EXPECT_EQ(o.config.refusing, s.config.refusing);
    EXPECT_EQ(o.config.codePage, s.config.codePage);
    EXPECT_EQ(o.config.failCalls, s.config.failCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, RecordingHeader,
    ::testing::Values(
        Header{"NoOptions", "Velkin", {}, Id("SIM00001"), std::nullopt,
               {"program Velkin", "options --device-id-hex 53494D3030303031"}},
        // The ID given as text gives way to the bytes the session started with.
        Header{"TheGivenIdReplaced",
               "Tarnell",
               {"--refuse=FIO1:0xF0072124", "--device-id=Zé", "--absent=GPR1:", "--code-page=1252"},
               Id("\xC9\xE8"),
               "a.state",
               {"program Tarnell", "options --refuse FIO1:0xF0072124 --absent GPR1: --code-page 1252 --device-id-hex C9E8",
                "state a.state"}},
        // An ID of zeros keeps one byte; a path with a space, and an option without a value.
        Header{"WordsThatNeedQuotes",
               "/tmp/my programs/Velkin",
               {"--device-id-hex=41", "--fail-startup", "--fail=CreateFileW:2"},
               DeviceIdBytes{},
               "my session.state",
               {"program \"/tmp/my programs/Velkin\"", "options --fail-startup --fail CreateFileW:2 --device-id-hex 00",
                "state \"my session.state\""}}),
    [](const auto& info) { return info.param.name; });

TEST(RecordingStateFolder, IsBesideTheFileWithoutItsScriptSuffix) {
    EXPECT_EQ(terminal::RecordingStateFolder("/tmp/a.script"), "/tmp/a.state");
    EXPECT_EQ(terminal::RecordingStateFolder("session"), "session.state");
    EXPECT_EQ(terminal::RecordingStateFolder("x.script.txt"), "x.script.txt.state");
}

// Nothing already there is written over: a file that holds something, a
// folder by the state's name, a folder at the file's path. Each is left as it was.
TEST(OpenRecording, WritesOverNothing) {
    test::TempDir dir;
    test::WriteFile(dir / "full.script", "click 1001\n");
    mkdir((dir / "taken.state").c_str(), 0755);
    mkdir((dir / "folder").c_str(), 0755);
    struct Case {
        std::string path, says;
    } cases[] = {
        {dir / "full.script", "holds 11 bytes already: record to a new or empty file"},
        {dir / "taken.script", "taken.state is there already"},
        {dir / "folder", ": Is a directory"},
        {dir / "no/such/folder.script", "No such file or directory"},
    };
    for (const Case& c : cases) {
        auto opened = terminal::OpenRecording(c.path);
        ASSERT_TRUE(std::holds_alternative<std::string>(opened)) << c.path << " was taken";
        EXPECT_NE(std::get<std::string>(opened).find(c.says), std::string::npos) << std::get<std::string>(opened);
    }
    EXPECT_EQ(test::ReadFile(dir / "full.script"), "click 1001\n");
    EXPECT_EQ(access((dir / "taken.script").c_str(), F_OK), -1) << "no file made when the state's name is taken";

    // A new file, and an empty one, are taken.
    test::WriteFile(dir / "empty.script", "");
    for (const std::string& path : {dir / "new.script", dir / "empty.script"}) {
        auto opened = terminal::OpenRecording(path);
        ASSERT_TRUE(std::holds_alternative<terminal::Recording>(opened)) << std::get<std::string>(opened);
        close(std::get<terminal::Recording>(opened).fd);
    }
}

// The header comes from the state as the program will find it, and the
// state goes beside the recording only when a setting other than the ID is
// not a new terminal's; the terminal's own folder is not written.
TEST(WriteRecordingHeader, TakesTheStateOnlyWhenItIsNotANewTerminals) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // in the terminal's state
        std::optional<std::string> givenId;
        std::string options;  // the header's options line
        std::vector<std::string> copied;  // into the recording's state folder; none: no folder
    } cases[] = {
        {"NewTerminal", {}, std::nullopt, "options --device-id-hex 53494D3030303031", {}},
        {"OnlyTheIdChanged", {{"device-id", std::string("ABC") + std::string(61, '\0')}}, std::nullopt,
         "options --device-id-hex 414243", {}},
        {"TheRunBringsAnId", {{"device-id", std::string("ABC") + std::string(61, '\0')}}, "XY", "options --device-id-hex 5859", {}},
        {"AModemOn", {{"gprs-power", "on\n"}, {"suspend-count", "3\n"}}, std::nullopt,
         "options --device-id-hex 53494D3030303031", {"gprs-power", "suspend-count"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir state, out;
        for (const auto& [file, content] : c.files) test::WriteFile(state / file, content);
        auto opened = terminal::OpenRecording(out / "r.script");
        ASSERT_TRUE(std::holds_alternative<terminal::Recording>(opened));
        auto recording = std::get<terminal::Recording>(opened);
        terminal::SimConfig config;
        config.stateDir = state.path();
        if (c.givenId) config.deviceId = Id(*c.givenId);
        auto error = terminal::WriteRecordingHeader(recording, config, {}, "Velkin");
        close(recording.fd);
        ASSERT_FALSE(error) << *error;
        std::string header = test::ReadFile(out / "r.script");
        EXPECT_NE(header.find("\nprogram Velkin\n" + c.options + "\n"), std::string::npos) << header;
        EXPECT_EQ(header.find("\nstate "), c.copied.empty() ? std::string::npos : header.find("\nstate r.state\n")) << header;
        for (const auto& file : c.copied) EXPECT_EQ(test::ReadFile(out / ("r.state/" + file)), test::ReadFile(state / file)) << file;
        EXPECT_EQ(access((out / "r.state/device-id").c_str(), F_OK), -1) << "the ID is in the options";
        if (c.copied.empty()) {
            EXPECT_EQ(access((out / "r.state").c_str(), F_OK), -1);
        }
        bool hadId = !c.files.empty() && c.files[0].first == "device-id";
        EXPECT_EQ(access((state / "device-id").c_str(), F_OK), hadId ? 0 : -1) << "nothing stored";
    }
}

}  // namespace
