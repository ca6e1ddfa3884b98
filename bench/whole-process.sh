#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole job as a user runs it, program start to exit: `dimen-cli segment` on 12-megapixel
# 24-bit files beside a small OpenCV program doing imread, cvtColor, inRange and
# connectedComponentsWithStats on the same files, in paired runs (the order alternating), on
# one core and on every core; the peak memory of every run; then an 8192 x 8192 image of single
# pixels on every other row and column. Each scene is BMP, and (written by OpenCV's imwrite,
# when OpenCV is there) PNG at compression 1, LZW TIFF, Deflate TIFF and JPEG.
#
#   bench/whole-process.sh [RUNS [FORMATS]]   RUNS paired runs per scene, format and setting, 9 by
#                                             default; FORMATS a list of bmp png lzw deflate jpg
#                                             (all by default), e.g. "png jpg"
#
# Builds what it needs in build-bench/ (Release). The OpenCV side is there when OpenCV's
# development files are (Debian: libopencv-dev); without them only dimen-cli's figures are
# printed. Reads no settings of the user's. Figures are medians; "ratio" is ours over OpenCV's.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-bench"
runs=${1:-9}
formats=${2:-bmp png lzw deflate jpg}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS [FORMATS]]" >&2; exit 2; }
for format in $formats; do
    case $format in bmp | png | lzw | deflate | jpg) ;; *) echo "unknown format $format" >&2; exit 2 ;; esac
done

generator=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DDIMEN_BUILD_BENCH=ON \
    -DDIMEN_BUILD_TESTS=OFF >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build "$build" --parallel "$jobs" --target dimen-cli dimen-bench-scenes dimen-bench-measure >/dev/null
cmake --build "$build" --parallel "$jobs" --target dimen-bench-opencv dimen-bench-convert >/dev/null 2>&1 || true
cli="$build/bin/dimen-cli"
measure="$build/bin/dimen-bench-measure"
opencv="$build/bin/dimen-bench-opencv"
convert="$build/bin/dimen-bench-convert"
[ -x "$opencv" ] || opencv=""
[ -x "$convert" ] || convert=""

work=$(mktemp -d "${TMPDIR:-/tmp}/dimen-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export DIMEN_SETTINGS_FILE="$work/settings.ini"  # an empty store: defaults, and every core
"$build/bin/dimen-bench-scenes" "$work" "$here/tests/data/scikit-image/coins.png" \
    "$here/tests/data/scikit-image/cell.png" >"$work/scenes.txt"

# One core: the last of those this shell may run on.
pin=()
if command -v taskset >/dev/null; then
    core=$(taskset -pc $$ | sed 's/.*: *//' | tr ',' '\n' | tail -n 1 | sed 's/.*-//')
    pin=(taskset -c "$core")
fi

# Runs a command RUNS times beside another (order alternating); appends "seconds kilobytes"
# of each to the two files.
paired() {
    local ours_file=$1 theirs_file=$2 i
    shift 2
    local -a ours=() theirs=()
    local split=0
    for arg in "$@"; do
        if [ "$arg" = "--" ]; then split=1; continue; fi
        if ((split)); then theirs+=("$arg"); else ours+=("$arg"); fi
    done
    for ((i = 0; i < runs; ++i)); do
        if ((i % 2 == 0)); then
            "$measure" "${ours[@]}" >>"$ours_file"
            [ ${#theirs[@]} -eq 0 ] || "$measure" "${theirs[@]}" >>"$theirs_file"
        else
            [ ${#theirs[@]} -eq 0 ] || "$measure" "${theirs[@]}" >>"$theirs_file"
            "$measure" "${ours[@]}" >>"$ours_file"
        fi
    done
}

median() { sort -g | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
column_of() { awk -v c="$2" '{print $c}' "$1"; }
failures() { awk '$3 != 0 {n++} END {print n + 0}' "$1"; }

echo "$(nproc) cores here, load average $(cut -d' ' -f1-3 /proc/loadavg); $runs paired runs per row"
if [ -z "$opencv" ]; then echo "OpenCV not found: dimen-cli only"; fi
if [ ${#pin[@]} -eq 0 ]; then echo "taskset not found: 'one core' runs use one thread, unpinned"; fi
printf '\n%-22s %-7s %8s | %-29s | %-29s | %-13s | %s\n' "scene" "format" "objects" "one core: ours / OpenCV s" \
    "all cores: ours / OpenCV s" "spread 1 / all" "peak MB (B/px all, beyond image)"
limits=(--area 0:2000000000 --perimeter 0:2000000000)  # every object, as OpenCV counts them
# The file of a scene in a format: the BMP itself, or OpenCV's conversion of it (none without OpenCV).
file_in() {
    local bmp=$1 base=${1%.bmp}
    case $2 in
    bmp) echo "$bmp" ;;
    png) echo "$base.png" ;;
    lzw) echo "$base-lzw.tif" ;;
    deflate) echo "$base-deflate.tif" ;;
    jpg) echo "$base.jpg" ;;
    esac
}
while read -r bmp min max; do
    name=$(basename "$bmp" | sed 's/\.[a-z]*$//')
    [ "$name" = dots ] && continue
    if [ -n "$convert" ] && [ "$formats" != bmp ]; then "$convert" "$bmp" "${bmp%.bmp}" >/dev/null; fi
    for format in $formats; do
        path=$(file_in "$bmp" "$format")
        [ -f "$path" ] || continue
        objects=$("$cli" segment "$path" --gray "$min:$max" "${limits[@]}" | tail -n +2 | wc -l)
        for setting in one all; do
            : >"$work/ours-$setting" && : >"$work/theirs-$setting"
            if [ $setting = one ]; then
                ours=("${pin[@]}" "$cli" --threads 1 segment "$path" --gray "$min:$max" "${limits[@]}")
                theirs=(); [ -z "$opencv" ] || theirs=("${pin[@]}" "$opencv" "$path" "$min" "$max" 1)
            else
                ours=("$cli" segment "$path" --gray "$min:$max" "${limits[@]}")
                theirs=(); [ -z "$opencv" ] || theirs=("$opencv" "$path" "$min" "$max" -1)
            fi
            paired "$work/ours-$setting" "$work/theirs-$setting" "${ours[@]}" -- "${theirs[@]}"
        done
        for setting in one all; do
            o=$(column_of "$work/ours-$setting" 1 | median)
            if [ -n "$opencv" ]; then
                t=$(column_of "$work/theirs-$setting" 1 | median)
                declare "cell_$setting=$(printf '%.3f / %.3f = %.2f' "$o" "$t" "$(echo "$o $t" | awk '{print $1 / $2}')")"
            else
                declare "cell_$setting=$(printf '%.3f' "$o")"
            fi
            declare "spread_$setting=$(column_of "$work/ours-$setting" 1 | sort -g | awk 'NR == 1 {a = $1} {b = $1} END {printf "%.2f", b / a}')"
        done
        kb=$(cat "$work/ours-one" "$work/ours-all" | awk '{print $2}' | sort -g | tail -n 1)
        pixels=12000000
        image=$((3 * pixels))
        memory=$(echo "$kb" | awk -v p=$pixels -v i=$image '{b = $1 * 1024; printf "%.0f (%.1f, %.1f)", b / 1e6, b / p, (b - i) / p}')
        bad=$(($(failures "$work/ours-one") + $(failures "$work/ours-all")))
        [ $bad -eq 0 ] || memory="$memory, $bad runs failed"
        printf '%-22s %-7s %8s | %-29s | %-29s | %-13s | %s\n' "$name" "$format" "$objects" "$cell_one" "$cell_all" \
            "$spread_one / $spread_all" "$memory"
    done
done <"$work/scenes.txt"

dots=$(awk '/dots/ {print $1}' "$work/scenes.txt")
: >"$work/dots"
paired "$work/dots" /dev/null "$cli" segment "$dots" --gray 180:255 "${limits[@]}" --
t=$(column_of "$work/dots" 1 | median)
kb=$(column_of "$work/dots" 2 | sort -g | tail -n 1)
echo
count=$("$cli" segment "$dots" "${limits[@]}" | tail -n +2 | wc -l)
echo "dots (8192 x 8192, a pixel on every other row and column, $count objects), all cores:"
echo "$t $kb" | awk '{printf "  %.3f s, peak %.0f MB = %.1f B/px\n", $1, $2 * 1024 / 1e6, $2 * 1024 / (8192 * 8192)}'
