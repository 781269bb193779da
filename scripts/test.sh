#!/usr/bin/env bash
# Builds and runs every test twice: the normal build (build-test/), then one
# with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/); then
# the same tests built for the terminal's CPU, 32-bit ARM, and run under
# qemu-arm-static (build-arm/); then runs each fuzz target for 10 seconds on
# its seed corpus (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

for preset in default asan arm; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j 2
  echo "== $preset tests"
  if [ "$preset" = arm ]; then
    # What the ARM run leaves out, and why: the tests it skips say so
    # themselves (GTEST_SKIP), read back from ctest's report.
    ctest --preset arm --output-junit arm-tests.xml
    echo "== not run on ARM"
    echo "Wine.*, wine_tests: not in the ARM build; they run the programs' x86-64 Win32 build under Wine (the default build runs them)"
    /usr/bin/python3 scripts/skipped_tests.py build-arm/arm-tests.xml
  else
    ctest --preset "$preset"
  fi
done
echo "== fuzz targets, 10 s each"
scripts/fuzz.sh 10
