#!/bin/sh
# Installs what is missing, builds and runs every test: the normal build (engine, window and
# end-to-end tests, the JACK ones over a dummy server), the engine tests once more under
# AddressSanitizer and UBSan, and a short run of every fuzz target.
#
# A stage that cannot run is a failure. On a machine known to lack something, say so:
#   TONEBENCH_ALLOW_NO_JACK=1   the JACK tests skip where no JACK server can run
#   TONEBENCH_ALLOW_NO_FUZZ=1   the fuzz stage is left out where clang++-14 is missing
# FUZZ_SECONDS (default 20) is how long each fuzz target runs.
# TONEBENCH_VALGRIND=1 also runs the JACK tests under valgrind's memcheck after the normal build
# (slow; not part of every run): a read of freed memory by a MIDI thread fails the run.
set -e
cd "$(dirname "$0")/.."
JOBS=$(nproc 2>/dev/null || echo 2)
FUZZ_SECONDS=${FUZZ_SECONDS:-20}

for allowed in TONEBENCH_ALLOW_NO_JACK TONEBENCH_ALLOW_NO_FUZZ; do
  eval "value=\${$allowed:-}"
  [ -n "$value" ] && echo "NOTE: $allowed=$value is set: that stage may be skipped"
done

sh scripts/install-deps.sh

# Every option is given on every configure, so a value cached by an earlier build cannot leave
# tests out.
LAUNCHER=""
command -v ccache >/dev/null 2>&1 && LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
configure() {
  dir=$1
  shift
  cmake -S . -B "$dir" $LAUNCHER -DTONEBENCH_SKIP_DIRS= "$@"
}

echo "== build and test"
configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTONEBENCH_GUI=ON -DTONEBENCH_SANITIZE=OFF \
  -DTONEBENCH_FUZZ=OFF -DTONEBENCH_TESTS=ON -DTONEBENCH_BENCH=ON
cmake --build build -j"$JOBS"
ctest --test-dir build --output-on-failure --no-tests=error -j"$JOBS"

if [ "${TONEBENCH_VALGRIND:-}" = 1 ]; then
  echo "== JACK tests under valgrind memcheck"
  for t in build/tests/midi/midi_jack_close_tests build/tests/midi/midi_jack_tests; do
    valgrind --tool=memcheck --error-exitcode=99 --errors-for-leak-kinds=none --track-origins=no \
      "$t" --gtest_brief=1
  done
fi

echo "== engine tests with AddressSanitizer and UndefinedBehaviorSanitizer"
configure build-asan -DCMAKE_BUILD_TYPE=Debug -DTONEBENCH_GUI=OFF -DTONEBENCH_SANITIZE=ON \
  -DTONEBENCH_FUZZ=OFF -DTONEBENCH_TESTS=ON -DTONEBENCH_BENCH=OFF
cmake --build build-asan -j"$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$JOBS"

echo "== fuzz targets (${FUZZ_SECONDS}s each)"
if ! command -v clang++-14 >/dev/null 2>&1; then
  if [ "${TONEBENCH_ALLOW_NO_FUZZ:-}" = 1 ]; then
    echo "clang++-14 not found: fuzz targets skipped (TONEBENCH_ALLOW_NO_FUZZ=1)"
    echo "== all tests passed (fuzzing skipped)"
    exit 0
  fi
  echo "clang++-14 not found: the fuzz targets cannot be built (TONEBENCH_ALLOW_NO_FUZZ=1 skips them)" >&2
  exit 1
fi
configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DTONEBENCH_GUI=OFF \
  -DTONEBENCH_SANITIZE=OFF -DTONEBENCH_FUZZ=ON -DTONEBENCH_TESTS=OFF -DTONEBENCH_BENCH=OFF
cmake --build build-fuzz -j"$JOBS"
ran=0
for target in build-fuzz/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="build-fuzz/corpus/$name"
  artifacts="build-fuzz/artifacts/$name/"
  mkdir -p "$corpus" "$artifacts"
  echo "-- $name"
  "$target" -max_total_time="$FUZZ_SECONDS" -max_len=40000 -print_final_stats=0 -artifact_prefix="$artifacts" \
    "$corpus" > "build-fuzz/$name.log" 2>&1 || { tail -50 "build-fuzz/$name.log"; exit 1; }
  ran=$((ran + 1))
done
if [ "$ran" -eq 0 ]; then
  echo "no fuzz target was built" >&2
  exit 1
fi
echo "== all tests passed"
