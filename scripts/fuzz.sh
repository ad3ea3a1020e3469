#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz) and runs each for 30 seconds. Any
# finding (crash, sanitizer report, failed check) fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null  # the packages, clang among them

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQVE_FUZZ=ON -DQVE_BENCH=OFF >/dev/null
cmake --build "$build" --parallel --target record_fuzz money_fuzz redo_fuzz archive_fuzz palm_fuzz

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
for target in record_fuzz money_fuzz redo_fuzz archive_fuzz palm_fuzz; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  # New inputs go to the build's corpus; the seeds in fuzz/corpus stay as they are.
  QT_QPA_PLATFORM=offscreen "$build/fuzz/$target" -max_total_time=30 -print_final_stats=1 \
    "$corpus" "fuzz/corpus/$target"
done
