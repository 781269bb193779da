// CWinThread and CWinApp: the application object, its title, icons and
// message boxes.
#include <new>

#include "afxdisp.h"
#include "afxwin.h"
#include "mfc/afx_platform.h"
#include "trace/events.h"

namespace {

// The executable's file name without folder and extension.
CString ExecutableTitle() {
    WCHAR path[1024];
    DWORD n = ::GetModuleFileNameW(nullptr, path, 1024);
    int start = 0, end = static_cast<int>(n);
    for (int i = 0; i < static_cast<int>(n); ++i)
        if (path[i] == u'/' || path[i] == u'\\') start = i + 1;
    for (int i = static_cast<int>(n) - 1; i > start; --i)
        if (path[i] == u'.') {
            end = i;
            break;
        }
    return CString(path + start, end - start);
}

// Every box the framework shows: recorded with the type the program passed
// and the one shown, then shown by the system.
int ShowMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT programType, UINT shownType) {
    ce::afx::Record(ce::trace::Event(ce::trace::ev::messageBox)
                        .Text("text", ce::afx::Units(text))
                        .Text("caption", ce::afx::Units(caption))
                        .Num("type", programType)
                        .Num("shownType", shownType));
    return ::MessageBoxW(owner, text ? text : _T(""), caption, shownType);
}
}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinThread::CWinThread() : m_pMainWnd(nullptr) {}
CWinThread::~CWinThread() = default;
BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::Run() { return ExitInstance(); }
int CWinThread::ExitInstance() { return 0; }

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(nullptr),
      m_pszExeName(nullptr),
      m_pszRegistryKey(nullptr),
      m_pszProfileName(nullptr),
      m_hInstance(nullptr),
      m_lpCmdLine(nullptr),
      m_nCmdShow(SW_SHOW) {
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        m_pszAppName = m_strAppName;
    }
    ce::afx::State().app = this;
}

CWinApp::~CWinApp() {
    if (ce::afx::State().app == this) ce::afx::State().app = nullptr;
    ce::afx::Record(ce::trace::Event(ce::trace::ev::appDestroyed));
}

void CWinApp::SetCurrentHandles() {
    m_strExeName = ExecutableTitle();
    m_pszExeName = m_strExeName;
    if (!m_pszAppName) {
        WCHAR title[256];
        if (::LoadStringW(m_hInstance, AFX_IDS_APP_TITLE, title, 256) > 0)
            m_strAppName = title;
        else
            m_strAppName = m_strExeName;
        m_pszAppName = m_strAppName;
    }
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return LoadIcon(MAKEINTRESOURCE(nIDResource));
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const {
    return ::LoadIconW(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey;
    m_pszRegistryKey = m_strRegistryKey;
    m_pszProfileName = m_pszAppName;
    ce::afx::Record(ce::trace::Event(ce::trace::ev::SetRegistryKey).Text("key", ce::afx::Units(lpszRegistryKey)));
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT) {
    UINT shown = nType;
    if ((shown & MB_ICONMASK) == 0) shown |= MB_ICONEXCLAMATION;
    shown |= MB_SETFOREGROUND;
    CWnd* owner = m_pMainWnd;
    HWND hOwner = owner ? owner->m_hWnd : nullptr;
    CString caption = m_pszAppName ? CString(m_pszAppName) : ExecutableTitle();
    return ShowMessageBox(hOwner, lpszPrompt, caption, nType, shown);
}

BOOL CWinApp::InitApplication() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

CWinApp* AFXAPI AfxGetApp() { return ce::afx::State().app; }
CWinThread* AFXAPI AfxGetThread() { return AfxGetApp(); }
CWnd* AFXAPI AfxGetMainWnd() { return AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr; }
HINSTANCE AFXAPI AfxGetInstanceHandle() { return ::GetModuleHandleW(nullptr); }
HINSTANCE AFXAPI AfxGetResourceHandle() { return ::GetModuleHandleW(nullptr); }

// One module holds every resource here: the executable itself.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR, LPCTSTR) { return AfxGetResourceHandle(); }

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
    // Shown from a program's exit-time code too: a box there is no memory
    // for is not shown (0), and nothing is thrown through the program.
    try {
        if (CWinApp* app = AfxGetApp()) return app->DoMessageBox(lpszText, nType, nIDHelp);
        // No application object (it is gone, or not yet made): a plain box,
        // with the system's caption.
        return ShowMessageBox(nullptr, lpszText, _T("Error"), nType, nType | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
    } catch (const std::bad_alloc&) {
        ce::afx::ShortOfMemory();
        return 0;
    }
}

void AFXAPI AfxEnableControlContainer(COccManager*) {
    ce::afx::Record(ce::trace::Event(ce::trace::ev::AfxEnableControlContainer));
}
