// Prints the ANSI code page's tables as this Win32 answers them, for the
// host's code pages to be held against:
//   acp N
//   d BYTES UNITS...      MultiByteToWideChar of one byte, and of every pair
//                         that starts with a byte of 0x80 or more
//   e UNIT BYTES...       WideCharToMultiByte of every BMP character, flags 0,
//                         "default" after the bytes when it used the default
// Numbers in hex. Built by the Win32 toolchain only.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

static void Decode(const char* bytes, int count)
{
    WCHAR units[8];
    int n = MultiByteToWideChar(CP_ACP, 0, bytes, count, units, 8);
    printf("d ");
    for (int i = 0; i < count; ++i) printf("%02X", (unsigned char)bytes[i]);
    for (int i = 0; i < n; ++i) printf(" %04X", units[i]);
    printf("\n");
}

int main()
{
    _setmode(_fileno(stdout), _O_BINARY);
    printf("acp %u\n", GetACP());
    for (int b = 0; b < 256; ++b)
    {
        char one = (char)b;
        Decode(&one, 1);
    }
    for (int lead = 0x80; lead < 0x100; ++lead)
        for (int trail = 0; trail < 0x100; ++trail)
        {
            char pair[2] = {(char)lead, (char)trail};
            Decode(pair, 2);
        }
    for (int u = 1; u < 0x10000; ++u)
    {
        if (u >= 0xD800 && u < 0xE000) continue;
        WCHAR unit = (WCHAR)u;
        char bytes[8];
        BOOL usedDefault = FALSE;
        int n = WideCharToMultiByte(CP_ACP, 0, &unit, 1, bytes, sizeof bytes, NULL, &usedDefault);
        printf("e %04X", u);
        for (int i = 0; i < n; ++i) printf(" %02X", (unsigned char)bytes[i]);
        printf(usedDefault ? " default\n" : "\n");
    }
    return 0;
}
