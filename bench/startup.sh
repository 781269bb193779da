#!/usr/bin/env bash
# The start-up of a scripted run, measured from outside against /bin/true in
# the same hyperfine run, whole-process medians:
#   velkin   Velkin opened and cancelled, its transcript thrown away
#   runner   terminal-sim doing the same work but starting /bin/true (with a
#            resource section) instead, which shows what the runner itself costs
# with the state folder on the disk (the suspend count's store is fsynced)
# and, where there is one, on tmpfs.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-300}
source bench/hyperfine.sh
sim=$(realpath "$build/bin/terminal-sim")
work=$(mktemp -d "$(realpath "$build")/startup.XXXXXX")
folders=("$work/state")
if [ -d /dev/shm ]; then
  folders+=("$(mktemp -d /dev/shm/startup.XXXXXX)")
  trap 'rm -rf "$work" "${folders[1]}"' EXIT
else
  trap 'rm -rf "$work"' EXIT
fi
printf 'cancel\n' >"$work/cancel.script"
# /bin/true carrying a resource section, as a program built for the terminal
# does: terminal-sim starts only such a program.
printf 'resources' >"$work/res"
objcopy --add-section .ce_resources="$work/res" --set-section-flags .ce_resources=alloc,readonly /bin/true "$work/true" 2>/dev/null

printf '%-6s %-7s %10s %10s %7s\n' state run run_ms true_ms ratio
for folder in "${folders[@]}"; do
  where=disk
  [[ $folder == /dev/shm/* ]] && where=tmpfs
  velkin="$sim --state $folder/S --script $work/cancel.script --transcript /dev/null Velkin"
  runner="$sim --state $folder/S --script $work/cancel.script --transcript /dev/null $work/true"
  $velkin 2>/dev/null  # a new terminal's first run stores its factory ID
  hyperfine -N --warmup 5 --runs "$runs" --export-csv "$work/times.csv" "$velkin" "$runner" /bin/true >/dev/null 2>&1
  # command,mean,stddev,median,...: the medians, in seconds
  awk -F, -v w="$where" 'NR > 1 { median[NR - 1] = $4 }
    END {
      printf "%-6s %-7s %10.3f %10.3f %7.2f\n", w, "velkin", median[1] * 1000, median[3] * 1000, median[1] / median[3]
      printf "%-6s %-7s %10.3f %10.3f %7.2f\n", w, "runner", median[2] * 1000, median[3] * 1000, median[2] / median[3]
    }' "$work/times.csv"
done
