#!/bin/sh
# Makes the tests' kept pictures of the screen (tests/pictures) again from
# what the host paints now, after a deliberate change to the painter or the
# layout; git diff shows which changed.
#   scripts/golden-pictures.sh [BUILD_DIR]   (default: build-test)
set -eu
build=${1:-build-test}
cmake --build "$build" --target e2e_tests terminal-sim Velkin Tarnell
TERMINAL_SIM_UPDATE_PICTURES=1 "$build/bin/e2e_tests" --gtest_filter='KeyMoments/Pictures.*'
echo "made again: tests/pictures (drawn with: $(head -1 tests/pictures/made-with.txt))"
