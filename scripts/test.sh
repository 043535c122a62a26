#!/bin/sh
# Installs what is missing, builds and runs every test: the normal build (engine, window and
# end-to-end tests), the engine tests once more under AddressSanitizer and UBSan, and a short run
# of every fuzz target.
set -e
cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=$(nproc 2>/dev/null || echo 2)
FUZZ_SECONDS=${FUZZ_SECONDS:-20}

sh scripts/install-deps.sh

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$JOBS"
ctest --test-dir build --output-on-failure -j"$JOBS"

echo "== engine tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTONEBENCH_GUI=OFF -DTONEBENCH_SANITIZE=ON -DTONEBENCH_BENCH=OFF
cmake --build build-asan -j"$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$JOBS"

echo "== fuzz targets (${FUZZ_SECONDS}s each)"
if command -v clang++-14 >/dev/null 2>&1; then
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DTONEBENCH_GUI=OFF -DTONEBENCH_FUZZ=ON -DTONEBENCH_TESTS=OFF -DTONEBENCH_BENCH=OFF
  cmake --build build-fuzz -j"$JOBS"
  for target in build-fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    echo "-- $name"
    "$target" -max_total_time="$FUZZ_SECONDS" -max_len=40000 -print_final_stats=0 "$corpus" \
      > "build-fuzz/$name.log" 2>&1 || { tail -50 "build-fuzz/$name.log"; exit 1; }
  done
else
  echo "clang++-14 not found: fuzz targets skipped"
fi
echo "== all tests passed"
