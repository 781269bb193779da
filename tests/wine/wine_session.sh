#!/bin/sh
# One X display and one wineserver for every Wine test of a run, and the Wine
# prefix they share, made once in the build folder.
#   wine_session.sh start DIR   starts both; DIR/display names the display
#   wine_session.sh stop DIR    ends both
set -eu
dir=$2
reg=$(cd "$(dirname "$0")/../../terminal/wine" && pwd)/wine-prefix.reg
export WINEPREFIX="$dir/prefix" WINEDEBUG=-all
wine=/usr/lib/wine/wine64
mkdir -p "$dir"
case $1 in
start)
    # Xvfb picks a free display and writes its number on the descriptor.
    exec 3>"$dir/display.tmp"
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    for _ in $(seq 100); do [ -s "$dir/display.tmp" ] && break; sleep 0.1; done
    exec 3>&-
    echo ":$(cat "$dir/display.tmp")" >"$dir/display"
    export DISPLAY=$(cat "$dir/display")
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        # Set up as terminal-sim sets up a user's: the terminal's desktop
        # window (with it, a closed dialog does not wait for the window
        # manager Xvfb lacks) and a Chinese message font.
        LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 "$wine" wineboot -i >/dev/null 2>&1
        "$wine" regedit /S "Z:$(printf '%s' "$reg" | tr / '\\')" >/dev/null 2>&1
        # The desktop made before the settings ends with this first session.
        /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
    fi
    # Kept alive between the runs, so none pays for starting it.
    setsid /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1 &
    ;;
stop)
    /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
    [ -f "$dir/xvfb.pid" ] && kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true
    rm -f "$dir/xvfb.pid"
    ;;
esac
