#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Long chains from program start to exit: measurement files with one chain of 131,000 and of
# 1,000,000 clicks over the 128 discs of a 512 x 256 image, through `dimen-cli print` (a PDF
# page) and `dimen-cli render` (a PNG); wall time and peak memory of each run from
# /usr/bin/time -v, medians of RUNS runs; then the in-process drawing benchmark.
#
#   bench/long-chains.sh [RUNS]       3 runs by default
#
# Builds what it needs in build-bench/ (Release). Reads no settings of the user's.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-bench"
runs=${1:-3}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "$0 needs /usr/bin/time (Debian: time)" >&2; exit 2; }

generator=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DDIMEN_BUILD_BENCH=ON \
    -DDIMEN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc 2>/dev/null || echo 2)" \
    --target dimen-cli bench_long_chain_file bench_long_chain_drawing >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/dimen-long-chains.XXXXXX")
trap 'rm -rf "$work"' EXIT
export DIMEN_SETTINGS_FILE="$work/settings.ini" QT_QPA_PLATFORM=offscreen

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

printf '%-10s %-7s %10s %12s\n' clicks command seconds peak_MB
for clicks in 131000 1000000; do
    file="$work/chain-$clicks.msf"
    "$build/bin/bench_long_chain_file" "$file" "$clicks"
    for command in print render; do
        target=(-o "$work/out.pdf")
        [ "$command" = render ] && target=("$work/out.png")
        : >"$work/seconds"
        : >"$work/kb"
        for _ in $(seq "$runs"); do
            /usr/bin/time -v "$build/bin/dimen-cli" "$command" "$file" "${target[@]}" \
                2>"$work/time.txt" >/dev/null || { cat "$work/time.txt" >&2; exit 1; }
            awk -F': ' '/Elapsed/ {n = split($2, t, ":"); s = 0; for (i = 1; i <= n; ++i) s = s * 60 + t[i]; print s}' \
                "$work/time.txt" >>"$work/seconds"
            awk -F': ' '/Maximum resident/ {print $2}' "$work/time.txt" >>"$work/kb"
        done
        printf '%-10s %-7s %10s %12.0f\n' "$clicks" "$command" "$(median <"$work/seconds")" \
            "$(($(median <"$work/kb") / 1024))"
    done
done
"$build/bin/bench_long_chain_drawing" --benchmark_min_time=0.2
