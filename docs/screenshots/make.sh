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
echo "made: $(cd "$out" && ls *.png *.txt | tr '\n' ' ')"
