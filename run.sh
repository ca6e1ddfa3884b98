#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and opens the measurement window on an image through the
# stand-in host: ./run.sh [IMAGE] [host options...]. Without an argument it
# opens the bundled sample. Without a display it runs on a virtual one (Xvfb),
# saves a screenshot and prints its path.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build="$here/build"
"$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

image="$here/samples/particles.png"
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then image=$1; shift; fi
host="$build/bin/dimen-host"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$host" "$@" "$image"
fi

shot="$build/screenshot.png"
echo "No display found: opening the window on a virtual display (Xvfb) and saving a screenshot."
work=$(mktemp -d "${TMPDIR:-/tmp}/dimen-run.XXXXXX")
xvfb="" wm="" host_pid=""
cleanup() {
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=scripts/virtual-display.sh
. "$here/scripts/virtual-display.sh"
start_display "$work" 1600x1000x24 run.sh
# A window manager, so that the window opens maximised as on a desktop.
start_window_manager ||
  echo "run.sh: the window manager did not start; the window may not be maximised" >&2

"$host" "$@" "$image" &
host_pid=$!
# The screenshot waits for the window to show and for its picture to settle.
if ! within 30 xdotool search --onlyvisible --class dimen; then
  if ! kill -0 "$host_pid" 2>/dev/null; then
    wait "$host_pid"
    exit $?
  fi
  echo "run.sh: no window appeared" >&2
  exit 1
fi
screen_settled "$work" || true
import -window root "$shot"
echo "Screenshot: $shot"
