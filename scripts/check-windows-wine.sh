#!/usr/bin/env bash
# Checks the Windows program here: cross-compiles tamrel.exe, runs it under
# Wine in Xvfb, and checks that the dialog appears, that a screenshot shows
# the start-up frame in the picture, that a left click moves the start marker
# and that Esc ends the program with exit code 0. Installs mingw-w64 and Wine
# when missing (Wine is large, so this runs by hand, not in CI).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ -z "${TAMREL_E2E_DISPLAY_READY:-}" ]; then
  "$root/scripts/install-deps.sh" g++-mingw-w64-x86-64 wine wine64
  "$root/scripts/build-windows.sh"
  build="${TAMREL_BUILD_DIR:-$root/build/test}"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target window_probe
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    env TAMREL_E2E_DISPLAY_READY=1 TAMREL_PROBE="$build/tests/window_probe" "$0" "$@"
fi

probe="$TAMREL_PROBE"
exe="$root/build/windows/app/tamrel.exe"
export WINEPREFIX="$(mktemp -d)"
export WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT

label="wine check"
source "$root/tests/e2e/x11_session.sh"

wineboot --init >/dev/null 2>&1 || true
wine "$exe" &
pid=$!
wait_for_window 120
echo "wine check: the dialog appeared (window $window)"
sleep 3
xdotool mousemove --window "$window" 450 20
sleep 1

read -r left top width height < <("$probe" picture "$window")
[ "$left" != "none" ] || fail "no drawing area in the window"
echo "wine check: the drawing area is ${width}x${height} at ($left, $top)"
half_width=$((width / 2))
half_height=$((height / 2))
# The static control draws its frame over the picture's outermost pixels, so
# the white area measures a few pixels short: positions are checked to within
# this many pixels.
slack=4
near() {
  [ $(($1 - $2)) -le "$slack" ] && [ $(($2 - $1)) -le "$slack" ]
}
# expect_marker COLOUR X Y WHAT: the marker of that colour (green or red) is
# centred at device (X, Y) of the drawing area.
expect_marker() {
  local count cx cy
  read -r count cx cy < <("$probe" "$1" "$window")
  [ "$count" -gt 0 ] && near "$cx" $((left + $2)) && near "$cy" $((top + $3)) \
    || fail "$4 is at ($cx, $cy), expected ($((left + $2)), $((top + $3)))"
}

# At start-up the start marker stands at world (-200, 0): device
# (halfWidth - 200, halfHeight) of the drawing area.
expect_marker green $((half_width - 200)) "$half_height" "the start-up frame's start marker"
echo "wine check: the start-up frame shows the start marker where it belongs"

# A click at client (243, 282) puts the start where the program's mapping
# takes that point: device (243 - 11, 282 - 163) of the drawing area.
xdotool mousemove --window "$window" 243 282 click 1
sleep 2
expect_marker green $((243 - 11)) $((282 - 163)) "after the click the start marker"
echo "wine check: a left click moved the start marker"

# The wheel's screen coordinates are turned into client ones: after a turn the
# cursor marker stays under the pointer (device (300 - 11, 300 - 163)).
xdotool mousemove --window "$window" 300 300
sleep 1
xdotool click 4
sleep 1
expect_marker red $((300 - 11)) $((300 - 163)) "after a wheel turn the cursor marker"
echo "wine check: the cursor marker stays under the pointer when the wheel turns"

quit_with_escape
echo "wine check: Esc ended the program with exit code 0; all checks passed"
