#!/usr/bin/env bash
# Makes the pictures of docs/screenshots.md: each moment under Wine and
# painted on the host (PNG, from --screenshot), with the share of identical
# pixels in the window's client area, and on the interactive screen (its
# text, from tmux).
#   docs/screenshots/make.sh [BUILD_DIR]     (a build with HANDHELD_WIN32=ON)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
sim=$build/bin/terminal-sim
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Under Wine and on the host: the dialog, then the box a refused or absent
# driver brings; the client areas from the run's layout events.
shots() {  # WHERE(wine|host) NAME PROGRAM SCRIPT OPTIONS...
  local where=$1 name=$2 program=$3 script=$4 wine=
  shift 4
  [ "$where" = wine ] && wine=--wine
  rm -rf "$work/shots" "$work/state"
  printf '%b' "$script" | "$sim" $wine --state "$work/state" --transcript "$work/$name.jsonl" --screenshot "$work/shots" \
    --script - "$@" "$program" >/dev/null 2>&1
  cp "$work/shots/001.png" "$out/$name-$where.png"
  cp "$work/shots/002.png" "$out/$name-box-$where.png"
}
# The Nth layout event's client area as LEFT TOP RIGHT BOTTOM.
client() {  # NAME N
  grep '"ev":"layout"' "$work/$1.jsonl" | sed -n "$2p" | sed -E 's/.*"client":\[([-0-9]+),([-0-9]+),([-0-9]+),([-0-9]+)\].*/\1 \2 \3 \4/'
}
same() {  # NAME N PICTURE
  "$build/tools/compare_pictures" "$out/$3-wine.png" "$out/$3-host.png" $(client "$1" "$2")
}
for where in wine host; do
  shots $where velkin Velkin 'click 1001\ndismiss\nok\n' --refuse FIO1:
  shots $where tarnell Tarnell 'click 1000\ndismiss\ndismiss\ndismiss\nok\n' --absent GPR1:
done
velkin_same=$(same velkin 1 velkin)
velkin_box_same=$(same velkin 2 velkin-box)
tarnell_same=$(same tarnell 1 tarnell)
tarnell_box_same=$(same tarnell 2 tarnell-box)

# The interactive screen at the same moments, in an 80 x 28 terminal.
screen_moment() {  # NAME PROGRAM KEYS OPTIONS...
  local name=$1 program=$2 keys=$3
  shift 3
  rm -rf "$work/state"
  tmux -L "shots-$name" kill-server >/dev/null 2>&1 || true
  tmux -L "shots-$name" new-session -d -x 80 -y 28 "$sim --state $work/state $* $program"
  sleep 1
  tmux -L "shots-$name" capture-pane -p >"$out/$name-screen.txt"
  tmux -L "shots-$name" send-keys $keys
  sleep 1
  tmux -L "shots-$name" capture-pane -p >"$out/$name-box-screen.txt"
  tmux -L "shots-$name" kill-server >/dev/null 2>&1 || true
}
screen_moment velkin Velkin "Tab Enter" --refuse FIO1:
screen_moment tarnell Tarnell "Enter" --absent GPR1:

# The page that shows them side by side.
cat >docs/screenshots.md <<EOF
# The programs under Wine beside the host's pictures and the interactive screen

The same moments drawn three times: by Wine (the programs' Win32 build, its
own user32, in the terminal's 240 × 320 desktop window; \`terminal-sim --wine
--screenshot DIR\`), by the host's painter (the host build; \`terminal-sim
--screenshot DIR\`), and by the interactive screen (the host build in an
80 × 28 text terminal, one cell a dialog base unit). Under each pair of
pictures, the share of the pixels of the window's client area that are the
same in both. \`docs/screenshots/make.sh [BUILD_DIR]\` makes them again.

## Velkin

The dialog as it opens, with the identity driver refusing (so the ID reads
as "00"):

![Velkin under Wine](screenshots/velkin-wine.png) ![Velkin painted on the host](screenshots/velkin-host.png)

The client area: $velkin_same.

\`\`\`
$(cat "$out/velkin-screen.txt")
\`\`\`

The write refused: the box over the dialog.

![Velkin's box under Wine](screenshots/velkin-box-wine.png) ![Velkin's box painted on the host](screenshots/velkin-box-host.png)

The client area: $velkin_box_same.

\`\`\`
$(cat "$out/velkin-box-screen.txt")
\`\`\`

## Tarnell

The dialog as it opens. Wine draws the label "GPRS & BackLight On/Off" as
"GPRS _BackLight On/Off": the '&' marks the space as the label's mnemonic,
so Space on a button moves the focus to "GPRS Power On" (\`docs/conformance.md\`).

![Tarnell under Wine](screenshots/tarnell-wine.png) ![Tarnell painted on the host](screenshots/tarnell-host.png)

The client area: $tarnell_same.

\`\`\`
$(cat "$out/tarnell-screen.txt")
\`\`\`

"GPRS Power On" with the modem's driver absent: the first of its boxes.

![Tarnell's box under Wine](screenshots/tarnell-box-wine.png) ![Tarnell's box painted on the host](screenshots/tarnell-box-host.png)

The client area: $tarnell_box_same.

\`\`\`
$(cat "$out/tarnell-box-screen.txt")
\`\`\`

## What differs, and why

- The layout is the same in pixels (the \`layout\` events agree, control by
  control), and each control's text is inked where Wine inks it, within a
  pixel (\`tests/wine/ink_test.cpp\`); the text screen draws one cell a base
  unit.
- Desktop Wine has no OK button in the caption (\`WS_EX_CAPTIONOKBTN\` is
  CE's); the host paints one, and the screen draws \`[OK]\` there.
- The caption's close button shows as "r" under Wine: Wine draws it with
  the Marlett symbol font, which this prefix does not find; the host paints
  a cross.
- The box's icons are the terminal's own pictures, not Wine's.
- Wine leaves the first dialog's caption inactive until it is clicked, and
  hides a dialog's focus rectangle until a key is used; the host paints the
  window in front active and its focus rectangle at once, as the terminal
  does.
- Wine names the box's button "确定" under the Chinese locale, as the host
  does under code page 936; the text screen writes \`[ OK ]\`.
EOF
echo "made: $(cd "$out" && ls *.png *.txt | tr '\n' ' ') and docs/screenshots.md"
