#!/usr/bin/env bash
# A soak in a real window: starts tamrel under its own Xvfb and sends it
# random input (moves, left and right presses anywhere on the dialog, on and
# off the picture, "Check Tamrel", "Clear", typing into the edit boxes, Tab,
# Space, Enter), then checks that it still answers a click, that its resident
# memory grew by at most a few MB after the first 1,000 inputs, and that Esc
# ends it with exit code 0.
#   soak.sh TAMREL WINDOW_PROBE [INPUTS] [SEED]
set -euo pipefail
tamrel="$1"
probe="$2"
# TAMREL_SOAK_INPUTS overrides the count, for slow (sanitized) builds.
inputs="${TAMREL_SOAK_INPUTS:-${3:-20000}}"
seed="${4:-1}"
max_growth_kb="${TAMREL_SOAK_MAX_GROWTH_KB:-4096}"

label=soak
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"
run_under_xvfb "$0" "$@"

# Waits until the program has handled what it was sent: its CPU time stops
# growing.
wait_until_idle() {
  local before after
  after="$(awk '{ print $14 + $15 }' "/proc/$pid/stat")"
  for _ in $(seq 1 600); do
    sleep 0.2
    before="$after"
    after="$(awk '{ print $14 + $15 }' "/proc/$pid/stat")"
    [ "$before" = "$after" ] && return 0
  done
  fail "the program is still busy after two minutes"
}

resident_kb() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"
}

start_program "$tamrel"

RANDOM="$seed"
# The dialog's client area is 687 x 514; Quit lies at (588..676, 106..128) and
# is never clicked, nor reached with Tab.
edits=("208 98" "208 129" "208 64" "301 64")   # 1002, 1004, 1003, 1005: Tab from each stays off Quit
last_edit="301 98"                              # 1006: Tab from it would reach Quit
# Sets x and y to a random point of the client area off Quit.
random_point() {
  while :; do
    x=$((RANDOM % 687)); y=$((RANDOM % 514))
    if ! { [ "$x" -ge 584 ] && [ "$y" -ge 102 ] && [ "$y" -le 132 ]; }; then
      return
    fi
  done
}

batch=()
# Sends the batch and lets the program catch up before the next one, so that
# input never piles up beyond a batch, however slow the build.
flush() {
  if [ ${#batch[@]} -gt 0 ]; then
    xdotool "${batch[@]}"
    batch=()
  fi
  kill -0 "$pid" 2>/dev/null || fail "tamrel ended during the soak"
  wait_until_idle
}

given=0
baseline=""
while [ "$given" -lt "$inputs" ]; do
  case $((RANDOM % 12)) in
    0|1|2|3) random_point; batch+=(mousemove --window "$window" "$x" "$y") ;;
    4|5) random_point; batch+=(mousemove --window "$window" "$x" "$y" click --delay 1 1) ;;
    6) random_point; batch+=(mousemove --window "$window" "$x" "$y" click --delay 1 3) ;;
    7) batch+=(mousemove --window "$window" 632 56 click --delay 1 1) ;;                    # Check Tamrel
    8) batch+=(mousemove --window "$window" 632 86 click --delay 1 1) ;;                    # Clear
    9) read -r x y <<<"${edits[$((RANDOM % 4))]}"
       batch+=(mousemove --window "$window" "$x" "$y" click --delay 1 1 type --delay 1 "p$RANDOM" key --delay 1 Tab type --delay 1 "q") ;;
    10) read -r x y <<<"$last_edit"
        batch+=(mousemove --window "$window" "$x" "$y" click --delay 1 1 key --delay 1 space Return type --delay 1 "12") ;;
    11) if [ $((RANDOM % 2)) -eq 0 ]; then
          batch+=(mousemove --window "$window" 632 56 click --delay 1 1 key --delay 1 space Return)  # presses Check Tamrel
        else
          batch+=(mousemove --window "$window" 632 86 click --delay 1 1 key --delay 1 Return)     # presses Clear
        fi ;;
  esac
  given=$((given + 1))
  if [ $((given % 100)) -eq 0 ]; then
    flush
  fi
  if [ "$given" -eq 1000 ]; then
    baseline="$(resident_kb)"
  fi
done
flush
wait_until_idle

# It still answers: a left click moves the start under the pointer.
read -r x y < <("$probe" client-point "$window" -100 50)
xdotool mousemove --window "$window" "$x" "$y" click --delay 1 1
wait_until_idle
eventually "$probe" start "$window" -100 50 || fail "after the soak a click no longer moves the start"

final="$(resident_kb)"
if [ -n "$baseline" ]; then
  growth=$((final - baseline))
  echo "soak: $inputs inputs; resident $baseline kB after 1,000 inputs, $final kB at the end ($growth kB)"
  [ "$growth" -le "$max_growth_kb" ] || fail "resident memory grew by $growth kB"
else
  echo "soak: $inputs inputs; resident $final kB at the end"
fi

quit_with_escape
echo "soak: passed"
