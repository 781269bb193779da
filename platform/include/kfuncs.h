// Kernel calls CE has and desktop Win32 lacks. On a Win32 build they come
// from the CE kernel's DLL, as every kernel call of the programs does.
#ifndef CE_KFUNCS_H
#define CE_KFUNCS_H
#include <windows.h>

#ifdef _WIN32
#define CE_KERNEL_IMPORT extern "C" __declspec(dllimport)
#else
#define CE_KERNEL_IMPORT extern "C"
#endif

// Writes formatted text to the kernel debug output.
CE_KERNEL_IMPORT void NKDbgPrintfW(LPCWSTR lpszFmt, ...);

#endif
