#!/usr/bin/env bash
# Checks the Windows program here: cross-compiles tamrel.exe, runs it under
# Wine in Xvfb, and checks that the dialog appears, that the start-up frame
# puts the start marker where the canvas puts world (-200, 0), that a left
# click puts the start where the program's mouse mapping takes the pointer,
# that the cursor marker does the same after a wheel turn, and that Esc ends
# the program with exit code 0. Every expected position is worked out from
# the drawing area as it stands on the screen, so the check holds whatever
# fonts lay out the dialog. Installs mingw-w64, Wine and the fonts Wine's
# dialogs use when they are missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ -z "${TAMREL_E2E_DISPLAY_READY:-}" ]; then
  # Wine stands Tahoma (fonts-wine) and Liberation (fonts-liberation) in for
  # "MS Shell Dlg"; both are only recommendations of its packages.
  "$root/scripts/install-deps.sh" g++-mingw-w64-x86-64 wine wine64 fonts-wine fonts-liberation
  "$root/scripts/build-windows.sh"
  build="$root/build/test"
  "$root/scripts/build-test-targets.sh" window_probe tamrel_facts
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    env TAMREL_E2E_DISPLAY_READY=1 TAMREL_PROBE="$build/tests/window_probe" TAMREL_FACTS="$build/tools/tamrel_facts" "$0" "$@"
fi

probe="$TAMREL_PROBE"
exe="$root/build/windows/app/tamrel.exe"
prefix="$(mktemp -d)"
source "$root/scripts/wine-session.sh"
trap 'end_wine "$prefix"' EXIT

label="wine check"
source "$root/tests/e2e/x11_session.sh"

start_wine "$prefix" || fail "Wine is not ready"
wine "$exe" &
pid=$!
wait_for_window 120
echo "wine check: the dialog appeared (window $window)"
# Without a window manager the keyboard focus follows the pointer; --sync
# returns once the X server has moved it.
xdotool mousemove --sync --window "$window" 450 20

shows drawing-area || fail "no drawing area in the window"
read -r left top width height < <("$probe" canvas "$window")
[ "$left" != none ] || fail "the drawing area was shown, then was not"
echo "wine check: the drawing area is ${width}x${height} at ($left, $top)"
half_width=$((width / 2))
half_height=$((height / 2))
# expect_marker COLOUR X Y WHAT RADIUS...: waits for the marker of that
# colour, circles of those radii, to be drawn centred at device (X, Y) of the
# drawing area; the probe says where it is when it is not.
expect_marker() {
  local colour=$1 x=$2 y=$3 what=$4
  shift 4
  shows marker-at "$colour" $((left + x)) $((top + y)) "$@" || fail "$what is not where it belongs"
}
# The drawing area's place and the markers' colours, as the program has them.
eval "$("$TAMREL_FACTS")"

# At start-up the start marker stands at world (-200, 0): device
# (halfWidth - 200, halfHeight) of the drawing area.
expect_marker "$START_COLOUR" $((half_width - 200)) "$half_height" "the start-up frame's start marker" 10
echo "wine check: the start-up frame shows the start marker where it belongs"

# The mouse mapping takes client (px, py) to world (px - halfWidth - left,
# halfHeight - py + top), which the canvas draws at device (px - left,
# py - top), the drawing area's top-left corner at client (left, top).
xdotool mousemove --window "$window" 243 282 click 1
expect_marker "$START_COLOUR" $((243 - PICTURE_LEFT)) $((282 - PICTURE_TOP)) "after the click the start marker" 10
echo "wine check: a left click put the start where the mouse mapping takes the pointer"

# The wheel's screen coordinates are turned into client ones: after a turn the
# cursor marker stands where the mapping takes the pointer.
xdotool mousemove --sync --window "$window" 300 300
expect_marker "$CURSOR_COLOUR" $((300 - PICTURE_LEFT)) $((300 - PICTURE_TOP)) "after a move the cursor marker" 2 5
xdotool click 4
expect_marker "$CURSOR_COLOUR" $((300 - PICTURE_LEFT)) $((300 - PICTURE_TOP)) "after a wheel turn the cursor marker" 2 5
echo "wine check: after a wheel turn the cursor marker stands where the mapping takes the pointer"

quit_with_escape
echo "wine check: Esc ended the program with exit code 0; all checks passed"
