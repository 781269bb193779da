#!/bin/sh
# One X display and one wineserver for every Wine test of a run, and the Wine
# prefix they share, made once in the build folder.
#   wine_session.sh start DIR TERMINAL_SIM   starts both; DIR/display names the display
#   wine_session.sh stop DIR                 ends both
set -eu
dir=$2
export WINEPREFIX="$dir/prefix" WINEDEBUG=-all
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
        # Made and set up as a user's is, by a first run (with its desktop
        # window, a closed dialog does not wait for the window manager Xvfb
        # lacks); the server that run leaves makes way for the kept one.
        printf 'cancel\n' | "$3" --wine --state "$dir/state" --script - Velkin >/dev/null 2>&1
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
