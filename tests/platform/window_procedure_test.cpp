// A dialog the framework has taken over: what its message map leaves goes to
// the procedure the framework replaced (the dialog manager's), and calling no
// procedure at all does nothing, as on Win32. A framework whose default were
// "no procedure" would lose every message it does not map: the caption, the
// icons, Tab and Enter.
#include "support/dialog_fixture.h"

namespace test {
namespace {

class CProbeDlg : public CDialog {
public:
    CProbeDlg() : CDialog(102) {}

    LRESULT nullResult = -1;
    CString afterNull, afterSetText;
    bool superIsTheOneReplaced = false;

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        superIsTheOneReplaced = m_pfnSuper && m_pfnSuper != reinterpret_cast<WNDPROC>(
                                                                ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC));
        nullResult = ::CallWindowProcW(nullptr, m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(_T("lost")));
        GetWindowText(afterNull);
        SetWindowText(_T("kept"));
        GetWindowText(afterSetText);
        return TRUE;
    }
};

class WindowProcedure : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        UseResources(VELKIN_RES);
        PlugIdentity(Driver::Accepting);
    }
};

TEST_F(WindowProcedure, TheFrameworksDefaultIsTheProcedureItReplaced) {
    frontEnd = std::make_unique<ce::ScriptedFrontEnd>("cancel\n", nullptr, "");
    ce::Process::Get().AttachFrontEnd(frontEnd.get());
    CProbeDlg dlg;
    app.m_pMainWnd = &dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.superIsTheOneReplaced);
    EXPECT_EQ(dlg.nullResult, 0);
    EXPECT_EQ(std::u16string(static_cast<LPCTSTR>(dlg.afterNull)), u"Velkin") << "no procedure changed the caption";
    EXPECT_EQ(std::u16string(static_cast<LPCTSTR>(dlg.afterSetText)), u"kept");
}

}  // namespace
}  // namespace test
