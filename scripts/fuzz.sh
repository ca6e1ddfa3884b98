#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang (installing it when missing, as root
# or through sudo) and runs each over its seed corpus once, so the targets keep
# building and their seeds keep loading cleanly.
#   scripts/fuzz.sh                 build and check the seeds
#   scripts/fuzz.sh SECONDS         also fuzz each target for SECONDS
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-fuzz"
need=()
command -v clang++ >/dev/null || need+=(clang)
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q 'install ok installed' || need+=(libclang-rt-14-dev)
if ((${#need[@]})); then
  if [ "$(id -u)" = 0 ]; then sudo=""; elif sudo -n true 2>/dev/null; then sudo="sudo"; else
    echo "The fuzzers need: sudo apt-get install -y ${need[*]}" >&2
    exit 1
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}" >/dev/null
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DDIMEN_BUILD_FUZZ=ON -DDIMEN_BUILD_TESTS=OFF >/dev/null
targets=(msf_reader_fuzzer:fuzz/files/corpus/msf pcf_reader_fuzzer:fuzz/files/corpus/pcf
         imagelib_loader_fuzzer:fuzz/imagelib/corpus)
names=()
for t in "${targets[@]}"; do names+=("${t%%:*}"); done
cmake --build "$build" --target "${names[@]}"
for t in "${targets[@]}"; do
  name=${t%%:*}
  corpus="$here/${t#*:}"
  [ -d "$corpus" ] || corpus="$here/$(dirname "${t#*:}")"
  "$build/bin/$name" -runs=0 "$corpus" 2>&1 | tail -n 1
  if [ -n "${1:-}" ]; then
    "$build/bin/$name" -max_total_time="$1" -rss_limit_mb=2048 -malloc_limit_mb=512 "$corpus" 2>&1 | tail -n 1
  fi
done
