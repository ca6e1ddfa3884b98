#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the manual's screenshots by driving the real window on a virtual display:
#   docs/screenshots.sh [DIMEN_HOST]        (default build/bin/dimen-host)
# Needs Xvfb, matchbox-window-manager, xdotool and ImageMagick. The window starts with a settings store of its
# own, so the pictures show the default colours, fonts and unit; only the page texts of the Print Setting and
# the print percentage are set. Writes docs/images/*.png.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
host=${1:-$here/build/bin/dimen-host}
sample=$here/samples/particles.png
out=$here/docs/images
work=$(mktemp -d "${TMPDIR:-/tmp}/dimen-shots.XXXXXX")
mkdir -p "$out" "$work/run"
chmod 700 "$work/run"

xvfb="" wm="" app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=scripts/virtual-display.sh
. "$here/scripts/virtual-display.sh"
start_display "$work" 1024x720x24 screenshots.sh
display=$DISPLAY
start_window_manager ||
    { echo "screenshots.sh: the window manager did not start" >&2; exit 1; }

# The page texts of the Print Setting, as a user has filled them in, and the preview's print percentage.
cat >"$work/settings.ini" <<'INI'
[Dimension]
Header=Particle sample 12, dark field
Text=Gray window 180-255, default limits.\r\nChain through four particles; outer tangents of two.
Footer=Lab 3, microscope B
Percent=35
INI
env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work/run" DISPLAY="$display" DIMEN_LANG=en \
    DIMEN_SETTINGS_FILE="$work/settings.ini" "$host" "$sample" >/dev/null 2>&1 &
app=$!
within 30 xdotool search --onlyvisible --class dimen || { echo "screenshots.sh: no window appeared" >&2; exit 1; }

settled() {
    screen_settled "$work" || echo "screenshots.sh: the screen did not settle" >&2
}
settled

# shot NAME [CROP]: the screen, cropped (WxH+X+Y), as a PNG of few colours without metadata.
shot() {
    xdotool mousemove 1020 716
    settled
    import -window root "$work/screen.png"
    local crop=()
    [ $# -gt 1 ] && crop=(-crop "$2" +repage)
    convert "$work/screen.png" "${crop[@]}" -strip -dither None -colors 96 "PNG8:$out/$1.png"
}
menu() {  # menu ALT-LETTER ITEM-LETTER
    xdotool key "alt+$1"
    sleep 0.4
    xdotool key "$2"
    sleep 1
}
click() {  # click X Y on the screen
    xdotool mousemove "$1" "$2" click 1
    sleep 0.4
}

# The window on the sample, the whole image in view (Best Fit: 53 %, the image at (88, 56) on the screen).
menu v b
shot window

menu s p
shot parameter 438x388+283+118
xdotool key Return
sleep 1.5

# The objects found, with their outlines and numbers; a click in the count mode on particle 37
# highlights it and tells its values in the status bar.
click 542 354
shot objects
xdotool key alt+v
sleep 0.6
shot viewmenu 250x190+76+0
xdotool key Escape
sleep 0.4

# A chain through four particles: image pixels (434, 677), (647, 813), (855, 562), (1066, 108).
menu o c
for p in "318 415" "431 487" "541 354" "653 113"; do click $p; done
shot chain 420x430+270+90

# Tangents of two particles at Actual Size (image pixel = screen point - (1, 51)): only the outer ones by default.
menu v a
menu o t
click 150 386
click 212 565
shot tangents 220x260+90+350

# The Results dock beside the whole image, sorted by area (largest first), the largest particle selected
# and highlighted; then the histogram of the equivalent diameters. The dock is closed again afterwards.
menu v b
menu v r
sleep 1
shot results
xdotool key Escape
menu v d
sleep 1.5
shot sizes 720x505+138+60
xdotool key Escape
sleep 0.8
menu v r
menu v a

# Exit with the unsaved chain and tangents: the question before closing, answered Cancel.
menu f x
shot close 470x125+267+250
xdotool key Escape
sleep 0.8

# The page in the print preview at the settings' 35 % of the image's screen size, with the title, body and footer texts.
menu f p
settled
shot preview 740x450+0+0
