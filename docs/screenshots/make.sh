#!/usr/bin/env bash
# Makes the pictures of docs/screenshots.md: each moment under Wine (PNG,
# from --screenshot) and on the interactive screen (its text, from tmux).
#   docs/screenshots/make.sh [BUILD_DIR]     (a build with HANDHELD_WIN32=ON)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
sim=$build/bin/terminal-sim
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Under Wine: the dialog, then the box a refused or absent driver brings.
wine_moment() {  # NAME PROGRAM SCRIPT OPTIONS...
  local name=$1 program=$2 script=$3
  shift 3
  rm -rf "$work/shots" "$work/state"
  printf '%b' "$script" | "$sim" --wine --state "$work/state" --screenshot "$work/shots" --script - "$@" "$program" >/dev/null 2>&1
  cp "$work/shots/001.png" "$out/$name-wine.png"
  cp "$work/shots/002.png" "$out/$name-box-wine.png"
}
wine_moment velkin Velkin 'click 1001\ndismiss\nok\n' --refuse FIO1:
wine_moment tarnell Tarnell 'click 1000\ndismiss\ndismiss\ndismiss\nok\n' --absent GPR1:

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
# The programs under Wine beside the interactive screen

The same moments drawn twice: by Wine (the programs' Win32 build, its own
user32, in the terminal's 240 × 320 desktop window; \`terminal-sim --wine
--screenshot DIR\`) and by the interactive screen (the host build in an
80 × 28 text terminal, one cell a dialog base unit). \`docs/screenshots/make.sh
[BUILD_DIR]\` makes them again.

## Velkin

The dialog as it opens, with the identity driver refusing (so the ID reads
as "00"):

![Velkin under Wine](screenshots/velkin-wine.png)

\`\`\`
$(cat "$out/velkin-screen.txt")
\`\`\`

The write refused: the box over the dialog.

![Velkin's box under Wine](screenshots/velkin-box-wine.png)

\`\`\`
$(cat "$out/velkin-box-screen.txt")
\`\`\`

## Tarnell

The dialog as it opens. Wine draws the label "GPRS & BackLight On/Off" as
"GPRS _BackLight On/Off": the '&' marks the space as the label's mnemonic,
so Space on a button moves the focus to "GPRS Power On" (\`docs/conformance.md\`).

![Tarnell under Wine](screenshots/tarnell-wine.png)

\`\`\`
$(cat "$out/tarnell-screen.txt")
\`\`\`

"GPRS Power On" with the modem's driver absent: the first of its boxes.

![Tarnell's box under Wine](screenshots/tarnell-box-wine.png)

\`\`\`
$(cat "$out/tarnell-box-screen.txt")
\`\`\`

## What differs, and why

- Wine draws with its fonts' metrics: the dialogs come out in pixels from
  the template's dialog units and the font's average character width, the
  screen in one cell a base unit. The controls' order, texts and places agree.
- Desktop Wine has no OK button in the caption (\`WS_EX_CAPTIONOKBTN\` is
  CE's); the screen draws \`[OK]\` there.
- The caption's close button shows as "r" under Wine: Wine draws it with
  the Marlett symbol font, which this prefix does not find.
- Wine names the box's button "确定" under the Chinese locale; the screen
  writes \`[ OK ]\`.
EOF
echo "made: $(cd "$out" && ls *.png *.txt | tr '\n' ' ') and docs/screenshots.md"
