// The host's Win32 base: the kernel and user services the terminal's programs
// use, as the platform provides them on Linux. Types are the terminal's: 16-bit
// text units, 32-bit DWORD, LONG and BOOL. What CE adds to Win32 is in the
// SDK headers one folder up, which work over this file and over a real one.
#ifndef CE_HOST_WINDOWS_H
#define CE_HOST_WINDOWS_H

#include <winresrc.h>

#ifndef RC_INVOKED

#include <stdint.h>
#include <stddef.h>
#include <tchar.h>

#define WINAPI
#define CALLBACK
#define PASCAL
#define CONST const
#ifndef NULL
#define NULL 0
#endif
// BOOL is an int, so any nonzero value counts as true; a test against TRUE misses any other
// nonzero value, so test against FALSE.
#define TRUE 1
#define FALSE 0

typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t UINT;
typedef int32_t INT;
typedef uint32_t ULONG;
typedef char CHAR;
// WCHAR and TCHAR are char16_t, so _T("x") literals (u"x") and these strings hold UTF-16 code
// units, not the host's 32-bit wchar_t.
typedef char16_t WCHAR;
typedef WCHAR TCHAR;
// The _PTR types are pointer-wide, so WPARAM, LPARAM and LRESULT can carry a pointer on a 64-bit
// host while DWORD, LONG and UINT stay at 32 bits.
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;

typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* PBYTE;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef DWORD* PDWORD;
typedef BOOL* LPBOOL;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef TCHAR* LPTSTR;
typedef const TCHAR* LPCTSTR;

typedef void* HANDLE;
// Each handle kind points to its own incomplete struct, so passing an HWND where an HICON is
// wanted fails to compile; HMODULE is the same type as HINSTANCE.
struct HWND__;
typedef HWND__* HWND;
struct HICON__;
typedef HICON__* HICON;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
struct HRSRC__;
typedef HRSRC__* HRSRC;

typedef struct tagRECT { LONG left, top, right, bottom; } RECT, *LPRECT;
typedef const RECT* LPCRECT;
typedef struct tagPOINT { LONG x, y; } POINT;
typedef struct _SECURITY_ATTRIBUTES SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;
typedef struct _OVERLAPPED OVERLAPPED, *LPOVERLAPPED;

// This is a pointer with all bits set, which is not NULL, so a handle test against NULL does not
// catch it.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

#include <string.h>
// CopyMemory is memcpy, so its source and destination must not overlap.
#define ZeroMemory(p, n) memset((p), 0, (n))
#define CopyMemory(d, s, n) memcpy((d), (s), (n))

// A compile-time check, as the SDK spells it.
#define C_ASSERT(e) typedef char __C_ASSERT__[(e) ? 1 : -1]

// LOWORD and HIWORD split the low 32 bits of any integer or pointer and drop anything above bit
// 31: for 0x12345678, LOWORD gives 0x5678 and HIWORD gives 0x1234.
#define LOWORD(l) ((WORD)((DWORD_PTR_CAST(l)) & 0xffff))
#define HIWORD(l) ((WORD)((DWORD_PTR_CAST(l) >> 16) & 0xffff))
#define DWORD_PTR_CAST(l) ((ULONG_PTR)(l))
// MAKELONG puts a in the low word and b in the high word, cutting each to 16 bits first:
// MAKELONG(0x5678, 0x1234) is 0x12345678, which LOWORD and HIWORD take apart again.
#define MAKELONG(a, b) ((LONG)(((WORD)(a)) | ((DWORD)((WORD)(b))) << 16))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
// An integer resource id travels as a pointer whose value is the 16-bit id itself; IS_INTRESOURCE
// tells it from a name pointer by checking that every bit above 15 is zero.
#define MAKEINTRESOURCE(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
// The sublanguage goes from bit 10 up and the primary language below it: MAKELANGID(LANG_ENGLISH,
// SUBLANG_ENGLISH_US) is 0x09 | 0x01 << 10 = 0x0409.
#define MAKELANGID(p, s) ((WORD)((((WORD)(s)) << 10) | (WORD)(p)))

// Resource types.
#define RT_ICON       MAKEINTRESOURCE(3)
#define RT_DIALOG     MAKEINTRESOURCE(5)
#define RT_STRING     MAKEINTRESOURCE(6)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION    MAKEINTRESOURCE(16)

// File access, sharing, disposition and attributes.
#define GENERIC_READ          0x80000000u
// Access and share values are bits that are ORed together, as in GENERIC_READ | GENERIC_WRITE; the
// dispositions below are a single choice from 1 to 5 and are never combined.
#define GENERIC_WRITE         0x40000000u
#define FILE_SHARE_READ       0x00000001u
#define FILE_SHARE_WRITE      0x00000002u
#define CREATE_NEW            1
#define CREATE_ALWAYS         2
#define OPEN_EXISTING         3
#define OPEN_ALWAYS           4
#define TRUNCATE_EXISTING     5
#define FILE_ATTRIBUTE_NORMAL 0x00000080u

// Error codes.
#define ERROR_SUCCESS             0
#define ERROR_FILE_NOT_FOUND      2
#define ERROR_INVALID_HANDLE      6
#define ERROR_NOT_ENOUGH_MEMORY   8
#define ERROR_NOT_SUPPORTED       50
// CodePages::ToMultiByte and ToWide return 0 and set ERROR_INVALID_PARAMETER for bad arguments, or
// ERROR_INSUFFICIENT_BUFFER when the output runs out.
#define ERROR_INVALID_PARAMETER   87
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_NO_UNICODE_TRANSLATION 1113
#define ERROR_GEN_FAILURE         31

// Code pages.
#define CP_ACP  0
// CP_ACP (0) names no table of its own: CodePages::Converter replaces it with the ANSI code page
// chosen by SetAnsi.
#define CP_UTF8 65001

// Window messages.
#define WM_NULL         0x0000
#define WM_CREATE       0x0001
#define WM_DESTROY      0x0002
#define WM_SETFOCUS     0x0007
#define WM_KILLFOCUS    0x0008
#define WM_SETTEXT      0x000C
#define WM_GETTEXT      0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_CLOSE        0x0010
#define WM_SETICON      0x0080
#define WM_NCDESTROY    0x0082
#define WM_INITDIALOG   0x0110
#define WM_COMMAND      0x0111
#define BM_CLICK        0x00F5
#define EM_LIMITTEXT    0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_GETLIMITTEXT 0x00D5
// Message maps match WM_COMMAND by notification code and id; BN_CLICKED is 0, so an ON_BN_CLICKED
// entry carries the same code as an ON_COMMAND entry for that id.
#define BN_CLICKED      0
#define EN_CHANGE       0x0300
#define ICON_SMALL      0
#define ICON_BIG        1

// Message boxes.
#define MB_OK               0x00000000u
#define MB_OKCANCEL         0x00000001u
#define MB_YESNO            0x00000004u
// A message-box type is a button set in bits 0-3 and an icon in bits 4-7: MB_YESNO |
// MB_ICONQUESTION is 0x24, which gives type 4 and icon 0x20 through the masks.
#define MB_TYPEMASK         0x0000000Fu
#define MB_ICONHAND         0x00000010u
#define MB_ICONQUESTION     0x00000020u
#define MB_ICONEXCLAMATION  0x00000030u
#define MB_ICONASTERISK     0x00000040u
#define MB_ICONMASK         0x000000F0u
#define MB_APPLMODAL        0x00000000u
#define MB_TASKMODAL        0x00002000u
#define MB_SETFOREGROUND    0x00010000u

// Show states.
#define SW_HIDE 0
#define SW_SHOW 5
#define SW_SHOWNORMAL 1

typedef INT_PTR (CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef LRESULT (CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// These negative indices for Set/GetWindowLongPtrW pick the window's procedure or a pointer-sized
// user-data slot.
#define GWLP_WNDPROC (-4)
#define GWLP_USERDATA (-21)

// Kernel services.
HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
BOOL DeviceIoControl(HANDLE hDevice, DWORD dwIoControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                     LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned,
                     LPOVERLAPPED lpOverlapped);
BOOL CloseHandle(HANDLE hObject);
void Sleep(DWORD dwMilliseconds);
DWORD GetTickCount(void);
DWORD GetLastError(void);
void SetLastError(DWORD dwErrCode);
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar);
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);
UINT GetACP(void);

// Modules and resources.
HMODULE GetModuleHandleW(LPCWSTR lpModuleName);
DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
HRSRC FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType);
HICON LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName);
int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax);

// Windows and dialogs.
LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
INT_PTR DialogBoxParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent,
                        DLGPROC lpDialogFunc, LPARAM dwInitParam);
BOOL EndDialog(HWND hDlg, INT_PTR nResult);
LRESULT DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString);
int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount);
int GetWindowTextLengthW(HWND hWnd);
HWND SetFocus(HWND hWnd);
HWND GetFocus(void);
HWND GetParent(HWND hWnd);
BOOL IsWindow(HWND hWnd);
BOOL DestroyWindow(HWND hWnd);
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, POINT* lpPoints, UINT cPoints);
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
int GetSystemMetrics(int nIndex);
int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);
LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex);
LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SWP_NOSIZE   0x0001
#define SWP_NOZORDER 0x0004

#endif  // RC_INVOKED
#endif
