#!/usr/bin/env bash
# End to end in a real window: starts tamrel under its own Xvfb, checks the
# dialog's controls and the start-up frame from screenshots, clicks to move
# the start, and quits with Esc, expecting exit code 0.
set -euo pipefail
tamrel="$1"
probe="$2"

if [ -z "${TAMREL_E2E_DISPLAY_READY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    env TAMREL_E2E_DISPLAY_READY=1 "$0" "$@"
fi

fail() {
  echo "e2e: $*" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
}

"$tamrel" &
pid=$!
window=$(timeout 20 xdotool search --sync --name '^Tamrel$' | head -n 1) || fail "no window named Tamrel appeared"
# Without a window manager, keyboard focus follows the pointer: keep it over
# the dialog, away from the drawing area.
xdotool mousemove --window "$window" 450 20
sleep 1

"$probe" controls "$window" || fail "the dialog does not show its fourteen controls"
"$probe" frame "$window" || fail "the picture does not show the start-up frame"

# World (-100, 50) lies at dialog client (11 + 332 - 100, 163 + 169 - 50).
xdotool mousemove --window "$window" 243 282 click 1
sleep 1
"$probe" start "$window" -100 50 || fail "the start marker did not move under the pointer"

xdotool mousemove --window "$window" 450 20
sleep 0.3
xdotool key Escape
for _ in $(seq 1 50); do
  if ! kill -0 "$pid" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  fail "Esc did not end the program"
fi
set +e
wait "$pid"
code=$?
set -e
[ "$code" -eq 0 ] || fail "the program ended with exit code $code, expected 0"
echo "e2e: all checks passed"
