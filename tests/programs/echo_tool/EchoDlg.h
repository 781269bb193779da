// Echo's dialog: an edit box, and a button that shows its text in a label.
#ifndef ECHO_DLG_H
#define ECHO_DLG_H

#include "stdafx.h"
#include "resource.h"

class CEchoDlg : public CDialog
{
public:
    CEchoDlg(CWnd* pParent = NULL);

    enum { IDD = IDD_ECHO_DIALOG };

protected:
    afx_msg void OnEcho();

    DECLARE_MESSAGE_MAP()
};

#endif
