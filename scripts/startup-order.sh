#!/bin/sh
# Lists the program's functions that a start (and its end) runs, as the linker's section order:
# they are laid out together at the front of the program's code, so that a start brings only
# those pages into memory. Regenerate after large changes to what the start does:
#   sh scripts/startup-order.sh [BUILD_DIR]
# Needs valgrind and Xvfb; writes src/app/startup_order.txt.
set -e
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
program="$build/src/app/tonebench"
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 1; }
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=$(cat "$work/display")
[ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }
# A first start (no saved state yet) and a usual one (the state the first one saved).
for run in 1 2; do
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb valgrind --tool=callgrind --demangle=no \
    --callgrind-out-file="$work/calls.$run" "$program" --exit-when-idle --data-dir "$work/data" >/dev/null 2>&1
done
# Callgrind names an object or function in full once, then by its number alone.
awk -v program="$(basename "$program")" '
  function id(s) { sub(/^[a-z]+=\(/, "", s); sub(/\).*/, "", s); return s }
  function name(s) { return sub(/^[a-z]+=\([0-9]+\) /, "", s) ? s : "" }
  /^(c?ob)=/ { i = id($0); n = name($0); if (n != "") objects[i] = n; if ($0 ~ /^ob=/) current = objects[i]; next }
  /^(c?fn)=/ {
    i = id($0); n = name($0); if (n != "") functions[i] = n
    if ($0 !~ /^fn=/) next
    f = functions[i]; o = current; sub(/.*\//, "", o)
    if (o != program || f ~ /^0x/ || seen[f]++) next
    print ".text." f; print ".text.startup." f
    # A constructor or destructor body shared by both variants is emitted under the base one.
    g = f; if (sub(/C1E/, "C2E", g) || sub(/D1Ev/, "D2Ev", g)) print ".text." g
  }' "$work/calls.1" "$work/calls.2" > "$here/src/app/startup_order.txt"
echo "$(wc -l < "$here/src/app/startup_order.txt") sections listed in src/app/startup_order.txt"
