// Tarnell's dialog from its compiled template: where it opens, what it
// shows, that closing it runs nothing, and its message map read back.
#include "TarnellDlg.h"
#include "support/dialog_fixture.h"

namespace test {
namespace {

class TarnellDialogTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        UseResources(TARNELL_RES);
        PlugRadios(Driver::Accepting);
    }
};

// 108 x 153 dialog units are a client area of 162 x 249 pixels in the
// 8-point dialog font (6 x 13 base units, each of x, y, cx and cy rounded
// alone); with the dialog frame (3) and the caption (19) the window is
// 168 x 274, centred on the 240 x 320 screen.
Expect Centred(Kind ev) {
    return Expect(ev).Num("id", 102).Num("x", 36).Num("y", 23).Num("width", 168).Num("height", 274);
}

TEST_F(TarnellDialogTest, OpensCentredWithTheProgramIconAndTheFocusOnGprsPowerOn) {
    EXPECT_EQ(RunDialog<CTarnellDlg>("cancel\n"), IDCANCEL);
    EXPECT_TRUE(MatchesSequence(Only(recorder->events, {ev::dialog, ev::setIcon, ev::move, ev::focus, ev::endDialog, ev::destroy}),
                                {Expect(ev::setIcon).Bool("big", true), Expect(ev::setIcon).Bool("big", false),
                                 Centred(ev::move), Centred(ev::dialog).Text("caption", u"Tarnell"),
                                 Expect(ev::focus).Num("id", 1000), Expect(ev::endDialog).Num("result", IDCANCEL),
                                 Expect(ev::destroy).Num("id", 102)}));
    auto icons = Only(recorder->events, {ev::setIcon});
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].Find("icon")->number, icons[1].Find("icon")->number) << "one icon, big and small";
    const auto* loaded = ce::res::Module::Current().IconOf(reinterpret_cast<HICON>(icons[0].Find("icon")->number));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->group, ce::res::ResId::Ordinal(128));
    EXPECT_EQ(mainWndAfter, nullptr) << "m_pMainWnd must not outlive the dialog";
}

TEST_F(TarnellDialogTest, ClosingByOkOrCancelRunsNoOperation) {
    for (auto [script, result] : {std::pair{"ok\n", IDOK}, std::pair{"cancel\n", IDCANCEL}}) {
        recorder->events.clear();
        EXPECT_EQ(RunDialog<CTarnellDlg>(script), result) << script;
        EXPECT_TRUE(Only(recorder->events, {ev::CreateFileW, ev::DeviceIoControl, ev::Sleep, ev::messageBox}).empty()) << script;
    }
}

// The dialog's message map: each button's click reaches its own operation,
// and nothing else reaches any.
TEST_F(TarnellDialogTest, EachButtonsClickReachesItsOwnOperation) {
    PlugRadios(Driver::Accepting);
    std::vector<std::pair<UINT, WPARAM>> messages;
    for (int id : {1000, 1001, 1002, 1003, 1004, 1005, 0xFFFF}) messages.push_back({WM_COMMAND, MAKEWPARAM(id, BN_CLICKED)});
    messages.push_back({WM_COMMAND, MAKEWPARAM(1000, EN_CHANGE)});
    EXPECT_EQ(RequestsFor<CTarnellDlg>(messages),
              (std::vector<std::string>{"GPR1: 0xF0072148", "GPR1: 0xF007214C", "BKL1: 0xF000200C", "BKL1: 0xF000200C",
                                        "SDH1: 0xF0072198", "SDH1: 0xF007219C", "", ""}));
    EXPECT_TRUE(MatchesSequence(Only(recorder->events, {ev::stored}),
                                {Expect(ev::stored).Text("power", u"on"), Expect(ev::stored).Text("power", u"off"),
                                 Expect(ev::stored).Num("level", 20), Expect(ev::stored).Num("level", 80),
                                 Expect(ev::stored).Text("power", u"on"), Expect(ev::stored).Text("power", u"off")}));
}

// The closing dialog's WM_DESTROY goes through its map to its handler,
// which passes it on to the framework's default.
TEST_F(TarnellDialogTest, WmDestroyReachesItsHandler) {
    struct TarnellDlgMap : CTarnellDlg {
        using CTarnellDlg::GetMessageMap;
        using CTarnellDlg::OnDestroy;
    } dlg;
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(dlg.GetMessageMap(), WM_DESTROY, 0, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->pfn == (AFX_PMSG)(AFX_PMSGW)(&TarnellDlgMap::OnDestroy));
}

}  // namespace
}  // namespace test
