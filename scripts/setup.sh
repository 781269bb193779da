#!/usr/bin/env bash
# Installs what this project needs and a fresh machine may lack (Debian).
#   scripts/setup.sh run    what building and running terminal-sim needs
#   scripts/setup.sh        that, and what the tests need
set -euo pipefail

# The run: the compiler, CMake, windres (the resource compiler) and ncursesw.
packages=(cmake make g++ cpp binutils-mingw-w64-x86-64 libncurses-dev)
if [ "${1:-all}" != run ]; then
  # The tests: GoogleTest and Google Benchmark; tmux for the screen's tests;
  # time for the scripted benchmark; clang and its runtime (libFuzzer) for the
  # fuzz targets; dpkg-dev for the package's dependencies.
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev tmux time clang libclang-rt-14-dev dpkg-dev)
fi
# One query for all of them: a run that needs nothing starts at once.
missing=($(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null | awk '$1 != "ii" {print $2}'))
for p in "${packages[@]}"; do
  dpkg-query -W "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
