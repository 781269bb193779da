// Terminal code that uses what the SDK offers: it must compile.
#include "stdafx.h"

class CProbeDlg : public CDialog
{
public:
    CProbeDlg() : CDialog(102) {}
    afx_msg void OnPress();
    DECLARE_MESSAGE_MAP()
};

// The map routes the clicked notification of control 1000 to OnPress, so CDialog, the MFC macros
// and the handler all have to compile together.
BEGIN_MESSAGE_MAP(CProbeDlg, CDialog)
    ON_BN_CLICKED(1000, &CProbeDlg::OnPress)
END_MESSAGE_MAP()

void CProbeDlg::OnPress()
{
    DWORD dwInput = 0;
    // The handle from CreateFileW is only closed again; a failed KernelIoControl shows a message
    // box.
    HANDLE hPort = CreateFileW(_T("FIO1:"), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    if (!KernelIoControl(CTL_CODE(FILE_DEVICE_HAL, 4032, METHOD_BUFFERED, FILE_ANY_ACCESS), &dwInput, sizeof(dwInput), NULL, 0, NULL))
        AfxMessageBox(_T("Power Down Fail!!!"), MB_OK, 0);
    CloseHandle(hPort);
}
