// What CE's windows have beyond Win32's: the caption's OK button. Only
// #defines here: the resource compiler reads this file.
#ifndef CE_WINRESRC_CE_H
#define CE_WINRESRC_CE_H

#ifndef WS_EX_CAPTIONOKBTN
#define WS_EX_CAPTIONOKBTN 0x80000000L
#endif

#endif
