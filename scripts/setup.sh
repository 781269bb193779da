#!/usr/bin/env bash
# Installs what this project needs and a fresh machine may lack (Debian).
#   scripts/setup.sh run    what building and running terminal-sim needs
#   scripts/setup.sh wine   that, and what a --wine run needs
#   scripts/setup.sh        all of these, and what the tests need
set -euo pipefail

# The run: the compiler, CMake, windres (the resource compiler), ncursesw,
# ICU (the code pages' tables are written from it at build time; a run
# needs none of it), and for pictures of the screen FreeType, libpng and
# the libraries they use (zlib, brotli), linked into the programs, with the
# font files of the terminal's font table (measured at build time; a run
# opens them only to paint); Boost (Beast: HTTP for --serve) and
# nlohmann/json, both headers only.
packages=(cmake make g++ cpp binutils-mingw-w64-x86-64 libncurses-dev libicu-dev libpng-dev
          libfreetype-dev zlib1g-dev libbrotli-dev fonts-wqy-microhei fonts-liberation libboost-dev nlohmann-json3-dev)
if [ "${1:-all}" != run ]; then
  # The programs' Win32 build and Wine to run it: the cross compiler, Wine,
  # an X server for tests and the locales of the code pages.
  packages+=(g++-mingw-w64-x86-64-posix wine64 xvfb locales)
fi
if [ "${1:-all}" != run ] && [ "${1:-all}" != wine ]; then
  # The tests: GoogleTest and Google Benchmark; tmux for the screen's tests;
  # time for the scripted benchmark; clang and its runtime (libFuzzer) for the
  # fuzz targets; dpkg-dev for the package's dependencies; Debian's Python
  # with junitparser and Perl's prove, which read the suite's JUnit and TAP
  # reports as CI servers and TAP harnesses do, and Selenium, the WebDriver
  # client that drives --serve's sessions; Chromium and its driver, which
  # show the browser page.
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev tmux time clang libclang-rt-14-dev dpkg-dev
             python3 python3-junitparser perl python3-selenium chromium chromium-driver)
  # The ARM build (preset arm): the cross compiler, qemu-user to run what it
  # builds, and the armhf libraries it links, beside the host's (multiarch).
  packages+=(g++-arm-linux-gnueabihf qemu-user-static libncurses-dev:armhf libpng-dev:armhf libfreetype-dev:armhf
             zlib1g-dev:armhf libbrotli-dev:armhf libgtest-dev:armhf libgmock-dev:armhf libbenchmark-dev:armhf)
fi
# One query for all of them: a run that needs nothing starts at once. The
# query fails when a package was never installed; the loop below finds those.
missing=($( { dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' "${packages[@]}" 2>/dev/null || true; } | awk '$1 != "ii" {print $2}'))
for p in "${packages[@]}"; do
  dpkg-query -W "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  # armhf packages come from the same archive once dpkg takes the architecture.
  if [[ " ${missing[*]}" == *:armhf* ]] && ! dpkg --print-foreign-architectures | grep -qx armhf; then
    $sudo dpkg --add-architecture armhf
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Wine takes its ANSI code page from the locale: 936 and 1252.
if [ "${1:-all}" != run ] && [ "$(locale -a 2>/dev/null | grep -ci -e '^zh_CN.utf8$' -e '^en_US.utf8$')" -lt 2 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "setup: generating the locales zh_CN.UTF-8 and en_US.UTF-8"
  $sudo sed -i -e 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' -e 's/^# *\(en_US.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  $sudo locale-gen >/dev/null
fi
