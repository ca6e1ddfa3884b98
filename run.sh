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
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
host_pid=""
sleep 1
# A window manager, so that the window opens maximised as on a desktop.
DISPLAY=$display matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
wm=$!
trap 'kill "$host_pid" 2>/dev/null || true; kill "$wm" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
sleep 0.5
DISPLAY=$display "$host" "$@" "$image" &
host_pid=$!
sleep "${DIMEN_SCREENSHOT_DELAY:-4}"
if ! kill -0 "$host_pid" 2>/dev/null; then
  wait "$host_pid"
  exit $?
fi
DISPLAY=$display import -window root "$shot"
echo "Screenshot: $shot"
