#!/bin/sh
# Installs what is missing, builds and runs Tonebench. Without a display it runs under Xvfb for a
# few seconds and saves a screenshot of the main window.
set -e
cd "$(dirname "$0")/.."
JOBS=$(nproc 2>/dev/null || echo 2)
sh scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$JOBS"

if [ -x build/src/app/tonebench ]; then
  if [ -n "$DISPLAY" ]; then
    exec build/src/app/tonebench "$@"
  fi
  SHOT="$(pwd)/build/tonebench-main-window.png"
  xvfb-run -a -s "-screen 0 1280x800x24" build/src/app/tonebench --screenshot "$SHOT" "$@"
  echo "Screenshot of the main window: $SHOT"
else
  # Until the main window is built: a demonstration of the engine on the command line.
  DEMO="$(pwd)/build/demo"
  mkdir -p "$DEMO"
  build/src/cli/tonebench-cli defaults "$DEMO/defaults.03w"
  build/src/cli/tonebench-cli info "$DEMO/defaults.03w"
  build/src/cli/tonebench-cli list "$DEMO/defaults.03w"
fi
