# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by run.sh and docs/screenshots.sh: a virtual display and a window manager on it for
# a window to open on, and a wait for the screen to settle before a picture of it is taken.
# The caller's cleanup kills the processes whose ids end up in $xvfb and $wm.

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

# start_display WORK WxHxDEPTH NAME: Xvfb on a free display, its id in $xvfb, DISPLAY exported.
# It uses a pipe in the folder WORK; NAME begins the message when the display does not start.
start_display() {
  # Xvfb picks a free display itself and writes its number once it accepts clients.
  mkfifo "$1/display"
  Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
  # shellcheck disable=SC2034 # for the caller to stop it
  xvfb=$!
  local number=""
  read -r -t 30 number <"$1/display" || true
  [ -n "$number" ] || { echo "$3: the virtual display did not start" >&2; exit 1; }
  export DISPLAY=":$number"
}

# start_window_manager: a window manager on the display, its id in $wm; fails when it has not
# announced itself on the root window within ten seconds.
start_window_manager() {
  matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
  # shellcheck disable=SC2034 # for the caller to stop it
  wm=$!
  within 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}

# same_screen WORK: the screen grabbed now is the same as at the last call (raw pixels, so that no
# time stamp of an image file tells two alike grabs apart); keeps this grab in WORK for the next.
same_screen() {
  import -window root -depth 8 "rgb:$1/now.rgb" && [ -f "$1/before.rgb" ] && cmp -s "$1/now.rgb" "$1/before.rgb"
  local same=$?
  mv -f "$1/now.rgb" "$1/before.rgb" 2>/dev/null
  return $same
}

# screen_settled WORK: waits up to ten seconds for the screen to be grabbed twice alike in a row, so
# that a picture is never taken half drawn; fails when it did not settle.
screen_settled() {
  rm -f "$1/before.rgb"
  within 10 same_screen "$1"
}
