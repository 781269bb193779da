#!/usr/bin/env bash
# What each executable loads, as ldd shows it, against the table in
# docs/architecture.md (between <!-- loads --> and <!-- /loads -->): a
# change that adds a library must say so there.
#   loads_test.sh BUILD_DIR ARCHITECTURE_MD
set -euo pipefail
build=$1
doc=$2
rows=$(sed -n '/<!-- loads -->/,/<!-- \/loads -->/p' "$doc" | grep '^| `')
[ -n "$rows" ] || { echo "no table of what the executables load in $doc"; exit 1; }
# What FILE loads, as ldd tells it. A build for another CPU is asked through
# its emulator (TERMINAL_SIM_EMULATOR), whose loader lists what it maps in
# the same form; an executable linked whole has no loader to ask.
loads() {
  if [ -z "${TERMINAL_SIM_EMULATOR:-}" ]; then
    ldd "$1"
  elif readelf -lW "$1" | grep -q 'program interpreter'; then
    LD_TRACE_LOADED_OBJECTS=1 $TERMINAL_SIM_EMULATOR "$1"
  else
    echo "not a dynamic executable"
  fi
}
status=0
while IFS= read -r row; do
  name=$(sed -E 's/^\| `([^`]+)`.*/\1/' <<<"$row")
  said=$(cut -d'|' -f3 <<<"$row" | sed -E 's/\(.*\)//; s/nothing.*//' | tr ',' '\n' | sed 's/ //g' | grep . | sort || true)
  file=$build/bin/$name
  [ -x "$file" ] || { echo "$name: not built in $build/bin"; status=1; continue; }
  loaded=$(loads "$file" 2>&1 | awk '/=>/ {print $1} !/=>/ && /\.so/ && !/ld-linux|vdso/ {print $1}' | grep -v -e vdso -e ld-linux | sort || true)
  if [ "$loaded" != "$said" ]; then
    echo "$name loads: $(echo $loaded); the table says: $(echo $said)"
    status=1
  fi
done <<<"$rows"
[ $status -eq 0 ] && echo "each executable loads what the table says"
exit $status
