// The host's pictures held against Wine's at the same moments: inside each
// control that shows text, the rectangle of the pixels that are not its
// background (its text's ink, a selection, a focus rectangle) is where
// Win32 puts it, within a pixel on each side. The controls come from the
// run's layout event; the icons are pictures of the terminal's own and are
// left out.
#include <gtest/gtest.h>

#include <map>

#include "paint/png_file.h"
#include "support/json_lines.h"
#include "support/run.h"
#include "support/sequence.h"
#include "wine/session_display.h"

namespace {

using ce::paint::Frame;
using ce::paint::Rgb;
namespace ev = test::ev;

struct Moment {
    std::string name, program;
    std::vector<std::string> options;
    std::string script;
    int picture;       // from 1
    std::string what;  // the layout it is taken at: "dialog" or "box"
};
void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

struct Taken {
    Frame picture{0, 0};
    std::vector<test::Event> layouts;
};

Taken Take(const Moment& m, bool wine) {
    test::TempDir state, pictures;
    if (wine) test::UseTheWineSessionsDisplay();
    std::vector<std::string> argv = {TERMINAL_SIM, "--state", state.path(), "--transcript", "-", "--screenshot",
                                     pictures.path(), "--script", "-"};
    if (wine) argv.push_back("--wine");
    argv.insert(argv.end(), m.options.begin(), m.options.end());
    argv.push_back(m.program);
    test::RunResult run = test::RunCommand(argv, m.script);
    EXPECT_EQ(run.status, 0) << (wine ? "under Wine: " : "") << run.err;
    char file[16];
    std::snprintf(file, sizeof file, "/%03d.png", m.picture);
    auto read = ce::paint::ReadPng(pictures.path() + file);
    Taken taken;
    if (auto* frame = std::get_if<Frame>(&read)) taken.picture = *frame;
    else ADD_FAILURE() << (wine ? "under Wine: " : "") << std::get<std::string>(read);
    taken.layouts = test::Only(test::ParseTranscript(run.out), {ev::layout});
    return taken;
}

RECT RectOf(const ce::trace::Value* v) {
    return RECT{static_cast<LONG>(v->items[0].number), static_cast<LONG>(v->items[1].number),
                static_cast<LONG>(v->items[2].number), static_cast<LONG>(v->items[3].number)};
}

// The rectangle of the pixels inside `r` that differ from its commonest colour.
std::optional<RECT> Ink(const Frame& f, const RECT& r) {
    std::map<uint32_t, int> counts;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) {
            Rgb c = f.At(x, y);
            ++counts[static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b)];
        }
    if (counts.empty()) return std::nullopt;
    uint32_t background = counts.begin()->first;
    for (auto [colour, n] : counts)
        if (n > counts[background]) background = colour;
    std::optional<RECT> ink;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) {
            Rgb c = f.At(x, y);
            if (static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b) == background) continue;
            if (!ink) ink = RECT{x, y, x + 1, y + 1};
            ink->left = std::min(ink->left, x), ink->top = std::min(ink->top, y);
            ink->right = std::max(ink->right, x + 1), ink->bottom = std::max(ink->bottom, y + 1);
        }
    return ink;
}

std::string Show(const std::optional<RECT>& r) {
    if (!r) return "no ink";
    return std::to_string(r->left) + "," + std::to_string(r->top) + "," + std::to_string(r->right) + "," +
           std::to_string(r->bottom);
}

class TextInk : public ::testing::TestWithParam<Moment> {};

TEST_P(TextInk, IsWhereWinePutsItWithinAPixel) {
    const Moment& m = GetParam();
    Taken host = Take(m, false), wine = Take(m, true);
    ASSERT_EQ(host.picture.Width(), wine.picture.Width());
    const test::Event* laid = nullptr;
    for (const auto& e : host.layouts)
        if (e.Find("what")->text == std::u16string(m.what.begin(), m.what.end())) laid = &e;
    ASSERT_TRUE(laid) << "no " << m.what << " layout";
    RECT client = RectOf(laid->Find("client"));
    int compared = 0;
    for (const auto& control : laid->Find("controls")->items) {
        int id = static_cast<int>(control.Member("id")->number);
        std::u16string cls = control.Member("class")->text;
        if (id == 1088) continue;  // the box's icon
        // Inside the control's edges: 4 for a button (its edges, the default one's line and the focus
        // rectangle, which Wine shows only once a key is used), 2 for an edit box.
        int edge = cls == u"Button" ? 4 : cls == u"Edit" ? 2 : 0;
        RECT r = RectOf(control.Member("rect"));
        RECT inside{client.left + r.left + edge, client.top + r.top + edge, client.left + r.right - edge,
                    client.top + r.bottom - edge};
        auto ours = Ink(host.picture, inside), theirs = Ink(wine.picture, inside);
        bool near = ours && theirs && std::abs(ours->left - theirs->left) <= 1 && std::abs(ours->top - theirs->top) <= 1 &&
                    std::abs(ours->right - theirs->right) <= 1 && std::abs(ours->bottom - theirs->bottom) <= 1;
        EXPECT_TRUE(near || (!ours && !theirs)) << "control " << id << ": the host's ink " << Show(ours) << ", Wine's "
                                                 << Show(theirs);
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(
    KeyMoments, TextInk,
    ::testing::Values(Moment{"VelkinOpens936", "Velkin", {}, "cancel\n", 1, "dialog"},
                      Moment{"VelkinOpens1252", "Velkin", {"--code-page", "1252"}, "cancel\n", 1, "dialog"},
                      Moment{"VelkinChinese", "Velkin", {}, "set-text 1000 \"设备编号12\"\ncancel\n", 2, "dialog"},
                      Moment{"TarnellOpens936", "Tarnell", {}, "cancel\n", 1, "dialog"},
                      Moment{"TarnellOpens1252", "Tarnell", {"--code-page", "1252"}, "cancel\n", 1, "dialog"},
                      Moment{"VelkinBox936", "Velkin", {"--refuse", "FIO1:"}, "click 1001\ndismiss\ncancel\n", 2, "box"},
                      Moment{"TarnellBox1252", "Tarnell", {"--code-page", "1252", "--refuse", "BKL1:"},
                             "click 1002\ndismiss\ncancel\n", 2, "box"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
