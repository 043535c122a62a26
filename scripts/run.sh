#!/bin/sh
# Installs what is missing, builds and runs Tonebench. Without a display it runs under Xvfb for a
# few seconds and saves a screenshot of the main window.
set -e
cd "$(dirname "$0")/.."
JOBS=$(nproc 2>/dev/null || echo 2)
sh scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTONEBENCH_GUI=ON
# The programs alone (the test command builds the tests and benchmarks in the same folder).
cmake --build build -j"$JOBS" --target tonebench tonebench-cli tonebench-module

if [ -n "$DISPLAY" ]; then
  exec build/src/app/tonebench "$@"
fi
SHOT="$(pwd)/build/tonebench-main-window.png"
xvfb-run -a -s "-screen 0 1280x800x24" build/src/app/tonebench --screenshot "$SHOT" "$@"
echo "Screenshot of the main window: $SHOT"
