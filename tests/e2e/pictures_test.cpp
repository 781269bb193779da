// The screen painted on the host at the programs' key moments, held pixel
// for pixel to the pictures kept in tests/pictures. A difference fails with
// the number of pixels that differ and writes a picture of them (the same
// pixels dimmed, those that differ red) to the build folder's
// picture-differences/. After a deliberate change the pictures are made
// again with
//   scripts/golden-pictures.sh BUILD_DIR
// They record what they were drawn with (made-with.txt: FreeType's version
// and the font files' checksums); pictures drawn with others are reported
// as such, not as pixels that differ.
#include <sys/stat.h>

#include <cstdlib>

#include "e2e/e2e_fixture.h"
#include "paint/glyphs.h"
#include "paint/png_file.h"

namespace test {
namespace {

using ce::paint::Frame;

struct Moment {
    std::string name;  // the picture's file, without .png
    std::string program;
    std::vector<std::string> options;
    std::string script;
    int picture;  // the run's picture that is this moment, from 1
};
void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

bool Updating() { return std::getenv("TERMINAL_SIM_UPDATE_PICTURES") != nullptr; }
std::string Golden(const std::string& name) { return std::string(GOLDEN_PICTURES) + "/" + name; }

// The pixels that differ, and a picture of them.
int Differences(const Frame& got, const Frame& want, Frame& shown) {
    int differ = 0;
    for (int y = 0; y < got.Height(); ++y)
        for (int x = 0; x < got.Width(); ++x) {
            ce::paint::Rgb a = got.At(x, y);
            if (a == want.At(x, y)) {
                shown.Point(x, y, ce::paint::Rgb{static_cast<uint8_t>(128 + a.r / 2), static_cast<uint8_t>(128 + a.g / 2),
                                                 static_cast<uint8_t>(128 + a.b / 2)});
            } else {
                shown.Point(x, y, ce::paint::Rgb{255, 0, 0});
                ++differ;
            }
        }
    return differ;
}

class Pictures : public SimTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(Pictures, AreTheKeptOnesPixelForPixel) {
    const Moment& m = GetParam();
    TempDir pictures;
    std::vector<std::string> options = m.options;
    options.insert(options.end(), {"--screenshot", pictures.path()});
    SimRun run = Sim(options, m.script, m.program);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    char file[16];
    std::snprintf(file, sizeof file, "/%03d.png", m.picture);
    auto taken = ce::paint::ReadPng(pictures.path() + file);
    ASSERT_TRUE(std::holds_alternative<Frame>(taken)) << std::get<std::string>(taken);
    const Frame& got = std::get<Frame>(taken);

    if (Updating()) {
        ASSERT_FALSE(ce::paint::WritePng(Golden(m.name + ".png"), got));
        std::FILE* made = std::fopen(Golden("made-with.txt").c_str(), "w");
        ASSERT_TRUE(made);
        std::fputs(ce::paint::DrawnWith().c_str(), made);
        std::fclose(made);
        return;
    }
    std::string madeWith = ReadFile(Golden("made-with.txt"));
    ASSERT_EQ(madeWith, ce::paint::DrawnWith())
        << "the kept pictures were drawn with other fonts or another FreeType than this machine has: their pixels "
           "can't be compared; make them again (scripts/golden-pictures.sh) if this is the machine to hold them to";
    auto kept = ce::paint::ReadPng(Golden(m.name + ".png"));
    ASSERT_TRUE(std::holds_alternative<Frame>(kept)) << std::get<std::string>(kept);
    const Frame& want = std::get<Frame>(kept);
    ASSERT_EQ(got.Width(), want.Width());
    ASSERT_EQ(got.Height(), want.Height());
    Frame shown(got.Width(), got.Height());
    int differ = Differences(got, want, shown);
    if (differ > 0) {
        std::string folder = std::string(PICTURE_DIFFERENCES);
        mkdir(folder.c_str(), 0755);
        ce::paint::WritePng(folder + "/" + m.name + ".png", shown);
        ce::paint::WritePng(folder + "/" + m.name + ".got.png", got);
    }
    EXPECT_EQ(differ, 0) << differ << " pixels differ from tests/pictures/" << m.name << ".png; they are red in "
                         << PICTURE_DIFFERENCES << "/" << m.name << ".png";
}

// A picture that can't be written is said once, no more are taken, and the
// run goes on to its end.
TEST_F(SimTest, APictureThatCannotBeWrittenIsSaidOnceAndTheRunGoesOn) {
    TempDir pictures;
    ASSERT_EQ(mkdir((pictures.path() + "/001.png").c_str(), 0755), 0);
    SimRun run = Sim({"--screenshot", pictures.path()}, "set-text 1000 \"A\"\nok\n");
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    std::string line = "terminal-sim: --screenshot: " + pictures.path() + "/001.png: Is a directory; no more pictures are taken\n";
    EXPECT_NE(run.result.err.find(line), std::string::npos) << run.result.err;
    EXPECT_EQ(run.result.err.find("--screenshot", run.result.err.find(line) + line.size()), std::string::npos) << "said again";
    EXPECT_TRUE(ReadFile(pictures.path() + "/002.png").empty()) << "a picture was taken after";
    EXPECT_EQ(Only(run.events, {ev::endDialog}).size(), 1u);
}

// A second run into the same folder numbers its pictures on from the
// first's, and a file that is no picture of a run doesn't count.
TEST_F(SimTest, PicturesAreNumberedOnFromThoseAlreadyThere) {
    TempDir pictures;
    WriteFile(pictures.path() + "/notes.png", "not a picture of a run");
    for (int run = 0; run < 2; ++run) {
        TempDir state;
        RunResult result = RunCommand({TERMINAL_SIM, "--state", state.path(), "--screenshot", pictures.path(),
                                       "--transcript", "/dev/null", "--script", "-", "Velkin"},
                                      "set-text 1000 \"A\"\nok\n");
        ASSERT_EQ(result.status, 0) << result.err;
    }
    for (const char* name : {"/001.png", "/002.png", "/003.png", "/004.png"})
        EXPECT_EQ(ReadFile(pictures.path() + name).compare(0, 4, "\x89PNG"), 0) << name;
    EXPECT_TRUE(ReadFile(pictures.path() + "/005.png").empty());
    EXPECT_EQ(ReadFile(pictures.path() + "/notes.png"), "not a picture of a run");
}

const std::string kLong = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

INSTANTIATE_TEST_SUITE_P(
    KeyMoments, Pictures,
    ::testing::Values(
        // Each dialog as it opens: the edit box's text selected, the caption's OK button.
        Moment{"velkin-opens", "Velkin", {}, "cancel\n", 1},
        Moment{"tarnell-opens", "Tarnell", {}, "cancel\n", 1},
        Moment{"tarnell-opens-1252", "Tarnell", {"--code-page", "1252"}, "cancel\n", 1},
        // Chinese text, the caret after it.
        Moment{"velkin-chinese", "Velkin", {}, "set-text 1000 \"设备编号12\"\nkey End\ncancel\n", 3},
        // A text longer than the box, scrolled to the caret at its end.
        Moment{"velkin-long-text", "Velkin", {}, "set-text 1000 \"" + kLong + "\"\nkey End\ncancel\n", 3},
        // The focus on the button: the default button's line and the focus rectangle.
        Moment{"velkin-button-focused", "Velkin", {}, "key Tab\ncancel\n", 2},
        Moment{"tarnell-button-focused", "Tarnell", {}, "key Down\nkey Down\ncancel\n", 3},
        // Message boxes: the icon, the text, the button, the dialog behind inactive.
        Moment{"velkin-box", "Velkin", {"--refuse", "FIO1:"}, "click 1001\ndismiss\ncancel\n", 2},
        Moment{"tarnell-box-wider-than-the-screen", "Tarnell", {"--absent", "GPR1:"},
               "click 1000\ndismiss\ndismiss\ndismiss\ncancel\n", 2}),
    [](const auto& info) {
        std::string name;
        for (char c : info.param.name) name += c == '-' ? '_' : c;
        return name;
    });

}  // namespace
}  // namespace test
