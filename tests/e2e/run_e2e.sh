#!/usr/bin/env bash
# End to end in a real window: starts tamrel under its own Xvfb, checks the
# dialog's controls, the window's class and icon, and the start-up frame, clicks to move
# the start, and quits with Esc, expecting exit code 0.
set -euo pipefail
tamrel="$1"
probe="$2"

label=e2e
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"
run_under_xvfb "$0" "$@"

start_program "$tamrel"

shows controls || fail "the dialog does not show its fourteen controls"
# The desktop matches the window to the menu entry by its class and shows
# the program's icon.
"$probe" identity "$window" tamrel || fail "the window does not carry the class tamrel and the program's icon"
shows frame || fail "the picture does not show the start-up frame"

read -r x y < <("$probe" client-point "$window" -100 50)
xdotool mousemove --window "$window" "$x" "$y" click 1
shows start -100 50 || fail "the start marker did not move under the pointer"

quit_with_escape
echo "e2e: all checks passed"
