#!/usr/bin/env bash
# The start-up of a scripted run, measured from outside against /bin/true in
# the same hyperfine run: Velkin opened and cancelled, its transcript thrown
# away, whole-process medians. The state folder is on the disk (the suspend
# count's store is fsynced) and, where there is one, on tmpfs.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-300}
if ! command -v hyperfine >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "startup: installing hyperfine"
  $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq hyperfine >/dev/null
fi
sim=$(realpath "$build/bin/terminal-sim")
work=$(mktemp -d "$(realpath "$build")/startup.XXXXXX")
trap 'rm -rf "$work"' EXIT
printf 'cancel\n' >"$work/cancel.script"

folders=("$work/state")
[ -d /dev/shm ] && folders+=("$(mktemp -d /dev/shm/startup.XXXXXX)") && trap 'rm -rf "$work" "${folders[1]}"' EXIT
printf '%-8s %12s %12s %8s\n' state run_ms true_ms ratio
for folder in "${folders[@]}"; do
  run="$sim --state $folder/S --script $work/cancel.script --transcript /dev/null Velkin"
  $run 2>/dev/null  # a new terminal's first run stores its factory ID
  hyperfine -N --warmup 5 --runs "$runs" --export-csv "$work/times.csv" "$run" /bin/true >/dev/null 2>&1
  # command,mean,stddev,median,...: the medians, in seconds
  read -r sim_s true_s < <(awk -F, 'NR == 2 { s = $4 } NR == 3 { t = $4 } END { print s, t }' "$work/times.csv")
  where=disk
  [[ $folder == /dev/shm/* ]] && where=tmpfs
  awk -v w="$where" -v s="$sim_s" -v t="$true_s" 'BEGIN { printf "%-8s %12.3f %12.3f %8.2f\n", w, s * 1000, t * 1000, s / t }'
done
