// CString: a counted UTF-16 string.
#include "afxwin.h"

CString::CString() = default;
CString::CString(const CString& other) = default;
// A null pointer gives an empty string, as in assignment and Compare.
CString::CString(LPCTSTR psz) : m_text(psz ? psz : _T("")) {}
// A null pointer or a length of 0 or less gives an empty string.
CString::CString(LPCTSTR pch, int nLength) {
    if (pch && nLength > 0) m_text.assign(pch, nLength);
}
CString::CString(TCHAR ch, int nRepeat) {
    if (nRepeat > 0) m_text.assign(nRepeat, ch);
}
CString::~CString() = default;

CString& CString::operator=(const CString& other) = default;
CString& CString::operator=(LPCTSTR psz) {
    m_text = psz ? psz : _T("");
    return *this;
}
CString& CString::operator+=(const CString& other) {
    m_text += other.m_text;
    return *this;
}
CString& CString::operator+=(LPCTSTR psz) {
    if (psz) m_text += psz;
    return *this;
}
CString& CString::operator+=(TCHAR ch) {
    m_text += ch;
    return *this;
}

int CString::GetLength() const { return static_cast<int>(m_text.size()); }
BOOL CString::IsEmpty() const { return m_text.empty(); }
void CString::Empty() { m_text.clear(); }
// Out-of-range indexes read as 0 rather than failing; SetAt ignores them.
TCHAR CString::GetAt(int nIndex) const {
    return nIndex >= 0 && nIndex < GetLength() ? m_text[nIndex] : 0;
}
TCHAR CString::operator[](int nIndex) const { return GetAt(nIndex); }
void CString::SetAt(int nIndex, TCHAR ch) {
    if (nIndex >= 0 && nIndex < GetLength()) m_text[nIndex] = ch;
}
int CString::Compare(LPCTSTR psz) const { return m_text.compare(psz ? psz : _T("")); }
CString::operator LPCTSTR() const { return m_text.c_str(); }

// Grows with zero units but never shrinks; the pointer holds only until the string next changes.
LPTSTR CString::GetBuffer(int nMinBufLength) {
    if (nMinBufLength > GetLength()) m_text.resize(nMinBufLength);
    return m_text.data();
}

// With a negative length the text is measured to its first null: GetBuffer(10), writing "abc",
// then ReleaseBuffer() leaves length 3. A length above the current one is ignored.
void CString::ReleaseBuffer(int nNewLength) {
    if (nNewLength < 0) nNewLength = static_cast<int>(std::char_traits<TCHAR>::length(m_text.c_str()));
    if (nNewLength <= GetLength()) m_text.resize(nNewLength);
}

bool operator==(const CString& a, const CString& b) {
    // Lengths are compared first, so units after an embedded null count too.
    return a.GetLength() == b.GetLength() &&
           std::char_traits<TCHAR>::compare(a, b, a.GetLength()) == 0;
}
bool operator==(const CString& a, LPCTSTR b) { return a == CString(b); }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
