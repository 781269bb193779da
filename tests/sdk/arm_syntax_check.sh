#!/bin/sh
# The terminal's processor: every source of the program folders, with the
# framework headers they include, passes clang's front end for 32-bit ARM
# Windows against mingw-w64's headers, where a pointer is 4 bytes.
set -eu
root=$1
cxx=/usr/lib/gcc/x86_64-w64-mingw32/12-posix/include/c++
for src in "$root"/device_id_tool/*.cpp "$root"/radio_tool/*.cpp "$root"/power_down/*.cpp; do
    clang++ --target=armv7-w64-windows-gnu -std=c++20 -fsyntax-only -nostdlibinc \
        -isystem "$cxx" -isystem "$cxx/x86_64-w64-mingw32" -isystem /usr/share/mingw-w64/include \
        -DUNICODE -D_UNICODE -I"$root/platform/include" -I"$(dirname "$src")" -I"$root/power_down" \
        -I"$root/device_id_tool" "$src"
done
printf '#include <windows.h>\nC_ASSERT(sizeof(void*) == 4);\n' |
    clang++ --target=armv7-w64-windows-gnu -fsyntax-only -nostdlibinc -isystem /usr/share/mingw-w64/include -x c++ -
