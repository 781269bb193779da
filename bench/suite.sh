#!/usr/bin/env bash
# A suite of 200 scripts (the examples repeated), run by terminal-sim test at
# --jobs 1, 2 and 4, against the same 200 scripts run one terminal-sim
# --script at a time from a shell loop, each on a fresh state folder as the
# suite gives them; wall-time medians of the whole suite, side by side in
# one hyperfine run, and each against the loop.
#   bench/suite.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-10}
source bench/hyperfine.sh
sim=$(realpath "$build/bin/terminal-sim")
tmp=/tmp
[ -d /dev/shm ] && tmp=/dev/shm
work=$(mktemp -d "$tmp/suite-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The examples, copied until there are 200 scripts; each copy keeps its states.
copy=0
while [ "$(find "$work/suite" -name '*.script' 2>/dev/null | wc -l)" -lt 200 ]; do
  copy=$((copy + 1))
  mkdir -p "$work/suite/$copy"
  cp -r examples/tests/. "$work/suite/$copy/"
done
find "$work/suite" -name '*.script' | sort | tail -n +201 | xargs -r rm
find "$work/suite" -name '*.script' | sort >"$work/list"
[ "$(wc -l <"$work/list")" -eq 200 ]

# The loop: each script on a state folder of its own, made empty before each round.
cat >"$work/loop.sh" <<LOOP
#!/usr/bin/env bash
n=0
while read -r script; do
  n=\$((n + 1))
  XDG_STATE_HOME=$work/states/\$n "$sim" --transcript /dev/null --script "\$script" || exit 1
done <"$work/list"
LOOP
chmod +x "$work/loop.sh"
reset="rm -rf $work/states $work/tmp && mkdir -p $work/states $work/tmp"
eval "$reset"
"$work/loop.sh" 2>/dev/null || { echo "suite: a script failed in the loop"; exit 1; }
suite() { echo "env TMPDIR=$work/tmp $sim test --jobs $1 $work/suite"; }
$(suite 1) >/dev/null || { echo "suite: the suite failed"; exit 1; }

hyperfine --warmup 1 --runs "$runs" --prepare "$reset" --export-csv "$work/times.csv" \
  -n loop "$work/loop.sh" -n jobs1 "$(suite 1)" -n jobs2 "$(suite 2)" -n jobs4 "$(suite 4)" >/dev/null 2>&1
echo "200 scripts, $(nproc) processors; wall medians"
awk -F, 'NR > 1 { name[NR - 1] = $1; median[NR - 1] = $4 }
  END {
    printf "%-6s %9s %8s\n", "run", "wall_ms", "vs_loop"
    for (i = 1; i <= 4; ++i) printf "%-6s %9.1f %8.2f\n", name[i], median[i] * 1000, median[i] / median[1]
  }' "$work/times.csv"
