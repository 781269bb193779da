// Echo's framework header.
#ifndef ECHO_STDAFX_H
#define ECHO_STDAFX_H

#include <afxwin.h>

#endif
