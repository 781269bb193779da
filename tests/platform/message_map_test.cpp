// Message maps: each message reaches the handler its map names, along the
// chain of base maps (a dialog's IDOK and IDCANCEL entries call the
// overrides), and a message no map names is left to the default handling.
#include <gtest/gtest.h>

#include "afxwin.h"

namespace {

class CProbeDlg : public CDialog {
public:
    CProbeDlg() : CDialog(1) {}
    std::string handled;  // the handlers that ran, in order
    afx_msg void OnFirst() { handled += "OnFirst "; }
    afx_msg void OnDestroy() { handled += "OnDestroy "; }
    void OnOK() override { handled += "OnOK "; }
    void OnCancel() override { handled += "OnCancel "; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeDlg, CDialog)
    ON_BN_CLICKED(5, &CProbeDlg::OnFirst)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

struct Routed {
    std::string name;
    UINT message;
    WPARAM wParam;
    bool taken;           // OnWndMsg says the map handled it
    std::string handler;  // which ran
};
void PrintTo(const Routed& r, std::ostream* os) { *os << r.name; }

class MessageMap : public ::testing::TestWithParam<Routed> {};

TEST_P(MessageMap, RoutesTheMessageToItsHandler) {
    const Routed& r = GetParam();
    CProbeDlg dlg;
    LRESULT result = -1;
    EXPECT_EQ(dlg.OnWndMsg(r.message, r.wParam, 0, &result) != FALSE, r.taken);
    EXPECT_EQ(dlg.handled, r.handler);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageMap,
    ::testing::Values(Routed{"ClickOfItsOwnButton", WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), true, "OnFirst "},
                      Routed{"OkFromTheDialogsMapToTheOverride", WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), true, "OnOK "},
                      Routed{"CancelFromTheDialogsMapToTheOverride", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), true,
                             "OnCancel "},
                      Routed{"WindowMessage", WM_DESTROY, 0, true, "OnDestroy "},
                      Routed{"ClickOfAButtonNoMapNames", WM_COMMAND, MAKEWPARAM(6, BN_CLICKED), false, ""},
                      Routed{"OtherNotificationOfItsButton", WM_COMMAND, MAKEWPARAM(5, EN_CHANGE), false, ""},
                      Routed{"MessageNoMapNames", WM_SETICON, 0, false, ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
