#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the installation away
# from where it was installed, and runs it there: terminal-sim must find its
# programs relative to itself and need nothing of the source or build tree.
# Then makes the .deb: its files, its dependencies covering what its
# executables load, and a run in a root that has only those.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/installed" >/dev/null
mv "$work/installed" "$work/moved"
prefix=$work/moved
# A build for another CPU runs under its emulator (TERMINAL_SIM_EMULATOR,
# words), which the installed terminal-sim then starts the programs through.
emulator=${TERMINAL_SIM_EMULATOR:-}
sim=($emulator "$prefix/bin/terminal-sim")
for f in bin/terminal-sim libexec/terminal-sim/Velkin libexec/terminal-sim/Tarnell libexec/terminal-sim/terminal-sim-serve \
         share/man/man1/terminal-sim.1 \
         share/bash-completion/completions/terminal-sim share/terminal-sim/examples/velkin-demo.script; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done

# Nothing of the build is reachable: the installed copy alone runs.
export XDG_STATE_HOME=$work/state
out=$(cd / && env -i PATH=/usr/bin:/bin XDG_STATE_HOME="$XDG_STATE_HOME" TERMINAL_SIM_EMULATOR="$emulator" "${sim[@]}" \
        --script "$prefix/share/terminal-sim/examples/velkin-demo.script" Velkin 2>&1 </dev/null)
grep -q "the program ends with exit code 0" <<<"$out" || { echo "the installed Velkin did not run:"; echo "$out"; exit 1; }
printf 'key Tab\nexpect-focus 1001\nkey Esc\nexpect-state suspend-count 2\n' |
  "${sim[@]}" --script - Velkin >/dev/null || { echo "the installed run's checks failed"; exit 1; }
"${sim[@]}" --version | grep -q '^Velkin ' || { echo "--version names no program"; exit 1; }
# The installed server starts, beside the programs, and answers: WebDriver,
# and the browser page with the programs on its home screen.
exec 3< <(exec "${sim[@]}" --serve 0)
server=$!
read -r url <&3 || true
ready=$(/usr/bin/python3 -c 'import json, sys, urllib.request; print(json.load(urllib.request.urlopen(sys.argv[1] + "status"))["value"]["ready"])' "$url" 2>&1 || true)
page=$(/usr/bin/python3 -c '
import sys, urllib.request
page = urllib.request.urlopen(sys.argv[1]).read().decode()
script = urllib.request.urlopen(sys.argv[1] + "handheld.js").read().decode()
events = urllib.request.urlopen(sys.argv[1] + "page/events")
state = next(line for line in events if line.startswith(b"data: "))
print("<img id=\"picture\"" in page and "EventSource" in script and b"\"Velkin\"" in state)' "$url" 2>&1 || true)
kill -TERM "$server" 2>/dev/null || true
exec 3<&-
[ "$ready" = True ] || { echo "the installed --serve did not answer at ${url:-no URL}: $ready"; exit 1; }
[ "$page" = True ] || { echo "the installed --serve has no browser page at ${url:-no URL}: $page"; exit 1; }
# The example suite, installed read-only as a package installs it, runs whole.
chmod -R a-w "$prefix/share/terminal-sim/examples"
suite=$(cd / && env -i PATH=/usr/bin:/bin TMPDIR="$work" TERMINAL_SIM_EMULATOR="$emulator" "${sim[@]}" test \
          "$prefix/share/terminal-sim/examples/tests" 2>&1 </dev/null) ||
  { echo "the installed example suite failed:"; echo "$suite"; exit 1; }
chmod -R u+w "$prefix/share/terminal-sim/examples"
# The tests' own program is neither installed nor known to the installed
# terminal-sim: not in --help, --version or on the home screen.
[ ! -e "$prefix/libexec/terminal-sim/Echo" ] || { echo "the tests' own program was installed"; exit 1; }
! "${sim[@]}" --help | grep -q 'Echo' || { echo "--help names the tests' own program"; exit 1; }
! "${sim[@]}" --version | grep -q '^Echo' || { echo "--version names the tests' own program"; exit 1; }
socket=install-test-$$
tmux -L "$socket" -f /dev/null new-session -d -x 100 -y 30 \
  "env LANG=C.UTF-8 XDG_STATE_HOME='$XDG_STATE_HOME' TERMINAL_SIM_EMULATOR='$emulator' $emulator '$prefix/bin/terminal-sim'; sleep 60"
home=""
for _ in $(seq 100); do
  home=$(tmux -L "$socket" capture-pane -p 2>/dev/null || true)
  grep -q Tarnell <<<"$home" && break
  sleep 0.1
done
tmux -L "$socket" kill-server 2>/dev/null || true
grep -q Velkin <<<"$home" || { echo "the installed home screen did not show:"; echo "$home"; exit 1; }
! grep -q Echo <<<"$home" || { echo "the installed home screen lists the tests' own program:"; echo "$home"; exit 1; }

# The completion offers the options and the programs.
completed=$(bash -c 'source "$1"; COMP_WORDS=(terminal-sim --con); COMP_CWORD=1; _terminal_sim; echo "${COMPREPLY[*]}";
                     COMP_WORDS=(terminal-sim T); _terminal_sim; echo "${COMPREPLY[*]}"' _ \
            "$prefix/share/bash-completion/completions/terminal-sim")
[ "$completed" = $'--controls\nTarnell' ] || { echo "the completion offered: $completed"; exit 1; }

# The package: its files and its dependencies.
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
listing=$(dpkg-deb -c "$deb")
for f in ./usr/bin/terminal-sim ./usr/libexec/terminal-sim/Velkin ./usr/libexec/terminal-sim/Tarnell \
         ./usr/share/man/man1/terminal-sim.1 ./usr/share/bash-completion/completions/terminal-sim; do
  grep -q " $f\$" <<<"$listing" || { echo "not in the package: $f"; echo "$listing"; exit 1; }
done
! grep -q Echo <<<"$listing" || { echo "the package holds the tests' own program"; exit 1; }
# Its Depends cover what each of its executables loads.
depends=$(dpkg-deb -f "$deb" Depends)
unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
shared=0
# The libraries each executable names itself (its NEEDED entries): those
# they load in turn are their own packages' dependencies.
for exe in "$unpacked"/usr/bin/* "$unpacked"/usr/libexec/terminal-sim/*; do
  needed=$(readelf -d "$exe" 2>/dev/null | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  for lib in $(ldd "$exe" 2>/dev/null | awk -v needed=" $(echo $needed) " '/=> \// && index(needed, " " $1 " ") {print $3}'); do
    shared=1
    # dpkg knows a library by the path its package installed (/lib or /usr/lib).
    real=$(readlink -f "$lib")
    package=$({ dpkg -S "$lib" || dpkg -S "$real" || dpkg -S "${real#/usr}"; } 2>/dev/null | head -1 | cut -d: -f1)
    grep -qw -- "${package:-?}" <<<"$depends" ||
      { echo "$(basename "$exe") loads $lib (package ${package:-unknown}), which Depends ($depends) does not name"; exit 1; }
  done
done
# And it runs where there are only the files of those packages: a root with
# nothing else, the package unpacked into it (as root only: chroot). A
# build linked whole is what is shipped; a sanitizer build needs /proc.
if [ "$(id -u)" -eq 0 ] && [ $shared -eq 0 ]; then
  root=$work/root
  mkdir -p "$root/tmp"
  for package in $(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/ //g'); do
    dpkg -L "$package" | while read -r f; do
      [ -d "$f" ] && continue  # folders (and links to them, as /lib is) come with their files
      if [ -L "$f" ] || [ -f "$f" ]; then mkdir -p "$root$(dirname "$f")"; cp -P -p "$f" "$root$f"; fi
    done
  done
  cp -a "$unpacked"/. "$root"/
  # The emulator of a build for another CPU comes along: it is linked whole.
  for word in $emulator; do
    path=$(command -v "$word")
    mkdir -p "$root$(dirname "$path")"
    cp -p "$path" "$root$path"
    break
  done
  # Pictures too: the painter finds its fonts among the dependencies' files.
  out=$(env -i HOME=/tmp TERMINAL_SIM_EMULATOR="$emulator" "$(command -v chroot)" "$root" $emulator /usr/bin/terminal-sim --state /tmp/state \
          --screenshot /tmp/pictures --script /usr/share/terminal-sim/examples/velkin-demo.script Velkin 2>&1 </dev/null) ||
    { echo "the package did not run in a root of only its dependencies:"; echo "$out"; exit 1; }
  grep -q "the program ends with exit code 0" <<<"$out" || { echo "in a bare root:"; echo "$out"; exit 1; }
  [ -s "$root/tmp/pictures/001.png" ] || { echo "in a bare root, no picture was taken:"; echo "$out"; exit 1; }
fi
echo "installed, moved, ran; packaged $(basename "$deb")"
