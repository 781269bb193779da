// Prints the dialog fonts as this Win32 resolves and measures them, for the
// host's table to be held against, a line a font asked for:
//   acp N
//   font FACE POINTS -> RESOLVED extent E height H
// FACE as asked, RESOLVED as GetTextFace names it (UTF-8), E the extent of
// "A".."Z""a".."z", H the text height, at the screen's 96 dpi. Then the
// message boxes' font and the advance of each of a set of characters in it:
//   message FACE HEIGHT -> RESOLVED height H
//   advance XXXX A
// XXXX the character's code in hex, A its extent alone.
// Built by the Win32 toolchain only.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

static void Measure(HDC dc, const WCHAR* face, int points)
{
    HFONT font = CreateFontW(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                             FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    HGDIOBJ old = SelectObject(dc, font);
    WCHAR resolved[LF_FACESIZE];
    GetTextFaceW(dc, LF_FACESIZE, resolved);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    SIZE extent;
    GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &extent);
    char asked[128], got[128];
    WideCharToMultiByte(CP_UTF8, 0, face, -1, asked, sizeof asked, NULL, NULL);
    WideCharToMultiByte(CP_UTF8, 0, resolved, -1, got, sizeof got, NULL, NULL);
    printf("font %s %d -> %s extent %ld height %ld\n", asked, points, got, extent.cx, metrics.tmHeight);
    SelectObject(dc, old);
    DeleteObject(font);
}

// The characters of the Latin-1 range, the boxes' texts and a few more.
static const WCHAR kSampled[] = L"\x8bbe\x7f6e\x5907\x5931\x8d25\xff01\x786e\x5b9a\x4e2d\x3002\xff0c\x2014\x20ac";

static void MessageFont(HDC dc)
{
    NONCLIENTMETRICSW metrics;
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HGDIOBJ old = SelectObject(dc, font);
    WCHAR resolved[LF_FACESIZE];
    GetTextFaceW(dc, LF_FACESIZE, resolved);
    TEXTMETRICW text;
    GetTextMetricsW(dc, &text);
    char asked[128], got[128];
    WideCharToMultiByte(CP_UTF8, 0, metrics.lfMessageFont.lfFaceName, -1, asked, sizeof asked, NULL, NULL);
    WideCharToMultiByte(CP_UTF8, 0, resolved, -1, got, sizeof got, NULL, NULL);
    printf("message %s %ld -> %s height %ld\n", asked, metrics.lfMessageFont.lfHeight, got, text.tmHeight);
    for (WCHAR c = 0x20; c <= 0xFF; ++c) {
        if (c == 0x7F) c = 0xA0;
        SIZE extent;
        GetTextExtentPoint32W(dc, &c, 1, &extent);
        printf("advance %04X %ld\n", c, extent.cx);
    }
    for (const WCHAR* c = kSampled; *c; ++c) {
        SIZE extent;
        GetTextExtentPoint32W(dc, c, 1, &extent);
        printf("advance %04X %ld\n", *c, extent.cx);
    }
    SelectObject(dc, old);
    DeleteObject(font);
}

int main()
{
    _setmode(_fileno(stdout), _O_BINARY);
    HDC dc = GetDC(NULL);
    printf("acp %u dpi %d\n", GetACP(), GetDeviceCaps(dc, LOGPIXELSY));
    const WCHAR* faces[] = {L"MS Shell Dlg", L"MS Shell Dlg 2", L"Tahoma", L"System", L"Nowhere Sans"};
    for (int i = 0; i < 5; ++i)
        for (int points = 8; points <= 9; ++points) Measure(dc, faces[i], points);
    MessageFont(dc);
    ReleaseDC(NULL, dc);
    return 0;
}
