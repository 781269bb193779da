// CWnd: the framework's window object, its handle maps and message routing.
#include "afxwin.h"
#include "mfc/afx_platform.h"
#include "trace/events.h"

namespace {

// Both maps live in the shared afx state. The permanent map points a handle at the CWnd that
// Attach bound to it and does not own that object; the temporary map owns the CWnd objects
// FromHandle makes for handles nobody attached.
std::map<HWND, CWnd*>& PermanentMap() { return ce::afx::State().permanent; }
std::map<HWND, std::unique_ptr<CWnd>>& TemporaryMap() { return ce::afx::State().temporary; }

}  // namespace

// Deletes the stand-ins of windows that no longer exist.
void AfxPurgeTemporaryWindows() {
    // Only entries whose handle IsWindow rejects are removed. The handle is cleared before erase
    // deletes the object, so its destructor finds no m_hWnd and skips Detach; erase returns the
    // next iterator, which keeps the loop valid.
    auto& temps = TemporaryMap();
    for (auto it = temps.begin(); it != temps.end();) {
        if (!::IsWindow(it->first)) {
            it->second->m_hWnd = nullptr;
            it = temps.erase(it);
        } else {
            ++it;
        }
    }
}

// Saves the window's current message and arguments, installs the new ones for Default to read, and
// puts the old ones back on destruction. A message sent while another is being handled therefore
// leaves the outer message in place for that message's own Default call.
struct CWndMessageScope {
    CWndMessageScope(CWnd* w, UINT m, WPARAM wp, LPARAM lp)
        : wnd(w), msg(w->m_nMsgCur), wParam(w->m_wParamCur), lParam(w->m_lParamCur) {
        w->m_nMsgCur = m;
        w->m_wParamCur = wp;
        w->m_lParamCur = lp;
    }
    ~CWndMessageScope() {
        wnd->m_nMsgCur = msg;
        wnd->m_wParamCur = wParam;
        wnd->m_lParamCur = lParam;
    }
    CWnd* wnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// A handle with no permanent CWnd, including one only FromHandle has seen, goes straight to
// DefWindowProcW and skips every message map.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (!wnd) return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    return wnd->WindowProc(nMsg, wParam, lParam);
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

CWnd::CWnd() : m_hWnd(nullptr), m_pfnSuper(nullptr), m_nMsgCur(0), m_wParamCur(0), m_lParamCur(0) {}

CWnd::~CWnd() {
    if (m_hWnd) Detach();
}

HWND CWnd::GetSafeHwnd() const { return m_hWnd; }

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) {
    auto it = PermanentMap().find(hWnd);
    return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd) {
    if (!hWnd) return nullptr;
    // A permanent object wins; otherwise a temporary one is reused or made, and it lives until
    // AfxPurgeTemporaryWindows finds the window gone, so callers must not keep the pointer past
    // that.
    if (CWnd* permanent = FromHandlePermanent(hWnd)) return permanent;
    auto& temps = TemporaryMap();
    auto it = temps.find(hWnd);
    if (it != temps.end()) return it->second.get();
    auto wnd = std::make_unique<CWnd>();
    wnd->m_hWnd = hWnd;
    CWnd* raw = wnd.get();
    temps.emplace(hWnd, std::move(wnd));
    return raw;
}

BOOL CWnd::Attach(HWND hWnd) {
    // Refuses a null handle and a CWnd already bound. A handle already bound to another CWnd is
    // rebound to this one by overwriting the map entry.
    if (!hWnd || m_hWnd) return FALSE;
    m_hWnd = hWnd;
    PermanentMap()[hWnd] = this;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h) {
        auto it = PermanentMap().find(h);
        // The entry is erased only if it still names this object, so detaching after another
        // Attach took the handle leaves that binding in place.
        if (it != PermanentMap().end() && it->second == this) PermanentMap().erase(it);
    }
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    return h;
}

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

void CWnd::SetWindowText(LPCTSTR lpszString) {
    ce::afx::Record(ce::trace::Event(ce::trace::ev::setText)
                        .Num("id", ::GetDlgCtrlID(m_hWnd))
                        .Text("text", ce::afx::Units(lpszString)));
    ::SetWindowTextW(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
    // GetBuffer(length) leaves room for the terminator as well, hence length + 1. ReleaseBuffer
    // takes the count actually copied, which can be shorter if the text changed between the two
    // calls.
    int length = ::GetWindowTextLengthW(m_hWnd);
    int copied = ::GetWindowTextW(m_hWnd, rString.GetBuffer(length), length + 1);
    rString.ReleaseBuffer(copied);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    RECT area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    HWND owner = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetParent(m_hWnd);
    if (owner) ::GetWindowRect(owner, &area);
    RECT mine;
    if (!::GetWindowRect(m_hWnd, &mine)) return;
    int width = mine.right - mine.left, height = mine.bottom - mine.top;
    // Centres on the owner given, else on the parent, else on the screen. For example, a 200-wide
    // window on a 640-wide screen gets x = (640 - 200) / 2 = 220; negative results are clamped to
    // 0 so the top-left corner stays visible.
    int x = area.left + ((area.right - area.left) - width) / 2;
    int y = area.top + ((area.bottom - area.top) - height) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The scope keeps the current message set for the whole dispatch, DefWindowProc included, and
    // restores the previous one on return.
    CWndMessageScope scope(this, message, wParam, lParam);
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    *pResult = 0;
    // A command counts as handled only when OnCommand says so, and then reports 1; otherwise it
    // falls through to DefWindowProc.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *pResult = 1;
        return TRUE;
    }
    // OnNcDestroy calls Default itself, so reporting the message as handled keeps DefWindowProc
    // from running twice.
    if (message == WM_NCDESTROY) {
        OnNcDestroy();
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, 0, 0);
    if (!entry) return FALSE;
    // Only the two argument-less signatures are called, through pfn with no parameters; an entry
    // of any other signature is left unhandled and goes to DefWindowProc.
    switch (entry->nSig) {
        case AfxSig_vv:
        case AfxSig_vw_v: (this->*entry->pfn)(); return TRUE;
        default: return FALSE;
    }
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) { return OnCmdMsg(LOWORD(wParam), HIWORD(wParam)); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A subclassed window's previous procedure, kept in m_pfnSuper, gets the message; otherwise
    // the system default does.
    if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Replays the message being dispatched, as the message scope recorded it, so handlers that take no
// arguments can still pass it on.
LRESULT CWnd::Default() { return DefWindowProc(m_nMsgCur, m_wParamCur, m_lParamCur); }

void CWnd::DoDataExchange(CDataExchange*) {}

// Always reports TRUE; DoDataExchange here does nothing, and any failure has to be dealt with
// inside an override.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CWnd::OnDestroy() { Default(); }

void CWnd::OnNcDestroy() {
    // The main window pointer must not outlive the window it names.
    CWinThread* thread = AfxGetThread();
    if (thread && thread->m_pMainWnd == this) thread->m_pMainWnd = nullptr;
    // Default runs while m_hWnd is still set so DefWindowProc gets the real handle. Detach then
    // drops the map entry before PostNcDestroy, so nothing after that call touches the object or
    // the map.
    Default();
    Detach();
    PostNcDestroy();
}

void CWnd::PostNcDestroy() {}
