#!/usr/bin/env bash
# Builds terminal-sim and the programs (nothing else) into build/, showing
# the build's progress, and starts the simulated terminal. In a text terminal
# it opens the terminal's home screen, from which Velkin and Tarnell start;
# without one (a pipe, CI) it plays the demo scripts of both programs and
# tells what the user would have seen. With arguments they go to
# terminal-sim (terminal-sim --help).
set -euo pipefail
cd "$(dirname "$0")/.."
wine=0
for a in "$@"; do [ "$a" = --wine ] && wine=1; done
if ((wine)); then scripts/setup.sh wine; else scripts/setup.sh run; fi
# Configured once; later builds re-run CMake only when a CMake file changed.
if [ ! -f build/CMakeCache.txt ]; then
  echo "== configuring build/ (terminal-sim and the programs only)"
  cmake --preset run
fi
# A --wine run needs the programs' Win32 build too.
if ((wine)); then cmake -S . -B build -DHANDHELD_WIN32=ON >/dev/null; fi
cmake --build build -j "$(nproc)"

sim=build/bin/terminal-sim
if (($#)); then
  exec "$sim" "$@"
fi
if [ -t 0 ] && [ -t 1 ]; then
  exec "$sim"
fi
state=build/demo-state
echo "No text terminal here: playing the demo scripts instead."
echo "The simulated terminal keeps the demo's state in $state."
for program in Velkin Tarnell; do
  demo=examples/${program,,}-demo.script
  echo
  echo "== $program, playing $demo"
  "$sim" --state "$state" --script "$demo" "$program"
done
echo
echo "== the terminal afterwards"
"$sim" --state "$state" --status
