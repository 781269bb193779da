// A probe program's framework header, as the terminal's programs have theirs.
#ifndef PROBE_STDAFX_H
#define PROBE_STDAFX_H

#include <afxwin.h>
#include <afxdisp.h>
#include <winioctl.h>
#include <pkfuncs.h>

#endif
