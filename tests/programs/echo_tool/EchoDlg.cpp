/*
 * The dialog copies the edit box's text into the label each time the echo button is clicked.
 */
#include "stdafx.h"
#include "EchoDlg.h"

CEchoDlg::CEchoDlg(CWnd* pParent)
    : CDialog(CEchoDlg::IDD, pParent)
{
}

BEGIN_MESSAGE_MAP(CEchoDlg, CDialog)
    ON_BN_CLICKED(IDC_ECHO_BUTTON, &CEchoDlg::OnEcho)
END_MESSAGE_MAP()

void CEchoDlg::OnEcho()
{
    CString strText;
    CWnd* pEdit = GetDlgItem(IDC_TEXT_EDIT);
    CWnd* pLabel = GetDlgItem(IDC_ECHO_LABEL);
    // If the template lacks either control, the click does nothing.
    if (pEdit != NULL && pLabel != NULL)
    {
        pEdit->GetWindowText(strText);
        pLabel->SetWindowText(strText);
    }
}
