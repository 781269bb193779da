// Both programs' dialogs laid out in pixels as Win32 lays them out, against
// what Wine (the terminal's prefix) measured of the same templates: the
// window, frame and caption included, at the template's place; the client
// area; each control's rectangle in client pixels; and what GetWindowRect,
// GetClientRect, MapWindowPoints and MapDialogRect answer of them.
#include <gtest/gtest.h>

#include <windows.h>

#include "process/process.h"
#include "support/res_fixture.h"
#include "wm/window_manager.h"

namespace test {
namespace {

struct Measured {
    const char* name;
    const char* resFile;
    UINT codePage;
    RECT window;
    int clientWidth, clientHeight;
    std::vector<std::pair<int, RECT>> controls;  // in template order, client pixels
};
void PrintTo(const Measured& m, std::ostream* os) { *os << m.name << " " << m.codePage; }

std::string Shown(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom);
}

INT_PTR CALLBACK NoProcedure(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class DialogLayout : public ResFixture, public ::testing::WithParamInterface<Measured> {
protected:
    void TearDown() override { ce::Process::Reset(); }
};

TEST_P(DialogLayout, IsWhatWin32MakesOfTheTemplate) {
    const Measured& m = GetParam();
    Load(m.resFile);
    auto t = ce::res::ParseDialogTemplate(Entry(5, 102).data);
    ASSERT_TRUE(t);
    ce::Process& process = ce::Process::Reset();
    ASSERT_TRUE(process.kernel.codePages.SetAnsi(m.codePage));
    HWND dialog = ce::WindowManager::Get().CreateDialogWindow(102, *t, nullptr, NoProcedure);

    RECT window, client;
    ASSERT_TRUE(GetWindowRect(dialog, &window));
    ASSERT_TRUE(GetClientRect(dialog, &client));
    EXPECT_EQ(Shown(window), Shown(m.window));
    EXPECT_EQ(Shown(client), Shown(RECT{0, 0, m.clientWidth, m.clientHeight}));
    const ce::Window* w = ce::WindowManager::Get().Find(dialog);
    ASSERT_EQ(w->children.size(), m.controls.size());
    for (size_t i = 0; i < m.controls.size(); ++i) {
        const ce::Window* c = w->children[i];
        EXPECT_EQ(c->id, m.controls[i].first);
        // As a program finds it: on the screen, then mapped to the dialog's client area.
        RECT r;
        ASSERT_TRUE(GetWindowRect(c->handle, &r));
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(Shown(r), Shown(m.controls[i].second)) << "control " << c->id;
    }
    // Four by eight dialog units are the base units.
    RECT units{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    EXPECT_EQ(Shown(units), Shown(RECT{0, 0, w->baseUnits.x, w->baseUnits.y}));
}

// Measured under Wine: GetWindowRect, GetClientRect, and each child's
// GetWindowRect mapped to the dialog, of a dialog made from the program's
// own template (tests/wine's Win32 programs, CreateDialogParam).
INSTANTIATE_TEST_SUITE_P(
    BothPrograms, DialogLayout,
    ::testing::Values(
        Measured{"Velkin", VELKIN_RES, 936, {0, 0, 201, 171}, 195, 146,
                 {{-1, {11, 54, 68, 69}}, {1000, {75, 50, 191, 73}}, {1001, {74, 96, 149, 119}}}},
        Measured{"Velkin", VELKIN_RES, 1252, {0, 0, 201, 171}, 195, 146,
                 {{-1, {11, 54, 68, 69}}, {1000, {75, 50, 191, 73}}, {1001, {74, 96, 149, 119}}}},
        Measured{"Tarnell", TARNELL_RES, 936, {0, 0, 168, 274}, 162, 249,
                 {{-1, {11, 11, 140, 31}}, {1000, {20, 37, 128, 65}}, {1001, {21, 70, 129, 99}},
                  {1002, {21, 106, 128, 132}}, {1003, {21, 140, 128, 163}}, {1004, {23, 169, 128, 195}},
                  {1005, {23, 203, 130, 226}}}},
        // "System" under 1252 is another face: 6 x 12 base units.
        Measured{"Tarnell", TARNELL_RES, 1252, {0, 0, 168, 255}, 162, 230,
                 {{-1, {11, 11, 140, 29}}, {1000, {20, 35, 128, 61}}, {1001, {21, 65, 129, 92}},
                  {1002, {21, 98, 128, 122}}, {1003, {21, 129, 128, 150}}, {1004, {23, 156, 128, 180}},
                  {1005, {23, 188, 130, 209}}}}),
    [](const auto& info) { return std::string(info.param.name) + std::to_string(info.param.codePage); });

}  // namespace
}  // namespace test
