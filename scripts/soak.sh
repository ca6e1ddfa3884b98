#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The long soaks, from the normal build in build/ (./test.sh makes it; its CTest
# runs the short versions):
#   scripts/soak.sh [WINDOWS [RUNS [PLATFORM]]]
# opens and closes WINDOWS windows (default 1000) in one host process, each with
# Parameter → OK and a chain, with a settings file of its own, on the offscreen
# platform or, with PLATFORM xcb, on a virtual X display with a window manager;
# then segments a 1200 × 900 image RUNS times (default 10000) in one
# process. Prints resident memory, the heap in use, threads and descriptors
# after the 10th round, every tenth of the way and after the last.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build"
windows=${1:-1000}
runs=${2:-10000}
platform=${3:-offscreen}
for program in entry_soak_host segment_soak; do
  [ -x "$build/bin/$program" ] || { echo "soak.sh: $build/bin/$program is missing: run ./test.sh first" >&2; exit 1; }
done
work=$(mktemp -d)
xvfb="" wm=""
trap 'kill $wm $xvfb 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
if [ "$platform" = xcb ]; then
  # shellcheck source=scripts/virtual-display.sh
  . "$here/scripts/virtual-display.sh"
  start_display "$work" 1280x1024x24 soak.sh
  start_window_manager
fi
echo "== $windows windows in one host process ($platform)"
env QT_QPA_PLATFORM="$platform" XDG_RUNTIME_DIR="$work/runtime" DIMEN_SETTINGS_FILE="$work/settings.ini" \
  TEST_BINARY_DIR="$build" "$build/bin/entry_soak_host" "$windows" $(( windows >= 100 ? windows / 10 : 10 )) \
  2> >(grep -v 'propagateSizeHints' >&2)
echo "== $runs segmentations in one process"
"$build/bin/segment_soak" "$runs" $(( runs >= 100 ? runs / 10 : 10 ))
