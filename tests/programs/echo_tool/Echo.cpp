/*
 * Echo's application object runs its dialog modally as the main window, then returns FALSE so the
 * program ends.
 */
#include "stdafx.h"
#include "Echo.h"
#include "EchoDlg.h"

BEGIN_MESSAGE_MAP(CEchoApp, CWinApp)
END_MESSAGE_MAP()

CEchoApp::CEchoApp()
    : CWinApp(NULL)
{
}

CEchoApp theApp;

BOOL CEchoApp::InitInstance()
{
    CEchoDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    return FALSE;
}
