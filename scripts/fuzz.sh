#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang (installing it when missing, as root
# or through sudo: scripts/setup.sh --fuzz-packages) and runs each over its seed corpus once, so the targets keep
# building and their seeds keep loading cleanly. The targets and their seed
# folders come from the build (fuzz/CMakeLists.txt writes fuzz-targets.txt).
#   scripts/fuzz.sh                      build and check the seeds
#   scripts/fuzz.sh SECONDS [WORKERS]    also fuzz each target for SECONDS with WORKERS
#                                        processes (default 1); new inputs go to
#                                        build-fuzz/corpus/NAME, findings to build-fuzz/findings/NAME
#   scripts/fuzz.sh SECONDS WORKERS NAME  fuzzes target NAME alone (the others' seeds are still checked)
# The compiler, which cmake runs:
# runs: clang clang++
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-fuzz"
"$here/scripts/setup.sh" --fuzz-packages
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DDIMEN_BUILD_FUZZ=ON -DDIMEN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target fuzzers
export QT_QPA_PLATFORM=offscreen
# Leaks inside Qt's font stack at exit are not ours (the same list as the tests').
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
found=0
while read -r name seeds; do
  [ -n "$name" ] || continue
  "$build/bin/$name" -runs=0 "$here/$seeds" 2>&1 | tail -n 1
  if [ -n "${1:-}" ] && { [ -z "${3:-}" ] || [ "$name" = "$3" ]; }; then
    workers=${2:-1}
    mkdir -p "$build/corpus/$name" "$build/findings/$name"
    # Fork mode: WORKERS processes share one corpus and report one coverage figure.
    (cd "$build/findings/$name" && "$build/bin/$name" -max_total_time="$1" -rss_limit_mb=2048 \
      -malloc_limit_mb=512 -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
      -artifact_prefix="$build/findings/$name/" \
      "$build/corpus/$name" "$here/$seeds" >"$build/findings/$name.log" 2>&1) || true
    grep -E '^#[0-9]+' "$build/findings/$name.log" | tail -n 1
    if compgen -G "$build/findings/$name/*-*" >/dev/null; then
      echo "$name found:" "$build/findings/$name"/*-*
      found=1
    fi
  fi
done <"$build/fuzz-targets.txt"
exit $found
