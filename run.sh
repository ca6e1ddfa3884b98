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

# Xvfb picks a free display itself and writes its number once it accepts clients.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
number=""
read -r -t 30 number <"$work/display" || true
[ -n "$number" ] || { echo "run.sh: the virtual display did not start" >&2; exit 1; }
export DISPLAY=":$number"

# within SECONDS COMMAND...: runs the command every tenth of a second until it succeeds.
within() {
  local tries=$(($1 * 10))
  shift
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# A window manager, so that the window opens maximised as on a desktop; it is ready once it has
# announced itself on the root window.
matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
wm=$!
within 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  echo "run.sh: the window manager did not start; the window may not be maximised" >&2

"$host" "$@" "$image" &
host_pid=$!
# The screenshot waits for the window to show and for its picture to settle: two screens alike in a row.
same_screen() {
  import -window root "$work/now.png" && [ -f "$work/before.png" ] && cmp -s "$work/now.png" "$work/before.png"
  local same=$?
  mv -f "$work/now.png" "$work/before.png" 2>/dev/null
  return $same
}
if ! within 30 xdotool search --onlyvisible --class dimen; then
  if ! kill -0 "$host_pid" 2>/dev/null; then
    wait "$host_pid"
    exit $?
  fi
  echo "run.sh: no window appeared" >&2
  exit 1
fi
within 10 same_screen || true
cp "$work/before.png" "$shot"
echo "Screenshot: $shot"
