#!/usr/bin/env bash
# A soak in a real window: starts tamrel under its own Xvfb and sends it
# random input (moves, left and right presses anywhere on the dialog, on and
# off the picture, "Check Tamrel", "Clear", typing into the edit boxes, Tab,
# Space, Enter) in batches, each ended by a click whose frame it waits for,
# then checks that it still answers a click, that its resident memory grew
# by at most a few MB after the first 1,000 inputs, and that Esc ends it with
# exit code 0.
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

resident_kb() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"
}

start_program "$tamrel"

RANDOM="$seed"
# Each batch ends with a left click at one of these two world points in
# turn; the start marker there is the frame of the batch's last input, so
# the program has handled all of it. No random input comes within a few
# pixels of them, lest one put the start there first or make the click a
# double click.
marks=("-150 100" "150 -100")
mark_points=()
for mark in "${marks[@]}"; do
  mark_points+=("$("$probe" client-point "$window" $mark)")
done
# The dialog's client area is 687 x 514; Quit lies at (588..676, 106..128) and
# is never clicked, nor reached with Tab.
edits=("208 98" "208 129" "208 64" "301 64")   # 1002, 1004, 1003, 1005: Tab from each stays off Quit
last_edit="301 98"                              # 1006: Tab from it would reach Quit
near_mark() {
  local point mx my
  for point in "${mark_points[@]}"; do
    read -r mx my <<<"$point"
    [ $((x - mx)) -ge -5 ] && [ $((x - mx)) -le 5 ] && [ $((y - my)) -ge -5 ] && [ $((y - my)) -le 5 ] && return 0
  done
  return 1
}
# Sets x and y to a random point of the client area off Quit and the marks.
random_point() {
  while :; do
    x=$((RANDOM % 687)); y=$((RANDOM % 514))
    if ! { [ "$x" -ge 584 ] && [ "$y" -ge 102 ] && [ "$y" -le 132 ]; } && ! near_mark; then
      return
    fi
  done
}

# Typing is a key pressed for each character, as a keyboard types: after
# xdotool's own "type" the program misses the next mouse press (xdotool
# 3.20160805 with FLTK), and the click that ends a batch would be lost.
typing() {
  local text=$1 k
  keys=()
  for ((k = 0; k < ${#text}; k++)); do
    keys+=("${text:k:1}")
  done
}

batch=()
batches=0
# Sends the batch with its closing click and waits for that click's frame,
# so that input never piles up beyond a batch, however slow the build or
# busy the machine.
flush() {
  local mark=$((batches % 2))
  read -r x y <<<"${mark_points[$mark]}"
  xdotool "${batch[@]}" mousemove --window "$window" "$x" "$y" click --delay 1 1
  batch=()
  batches=$((batches + 1))
  kill -0 "$pid" 2>/dev/null || fail "tamrel ended during the soak"
  shows start ${marks[$mark]} || fail "the program stopped answering during the soak (batch $batches)"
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
       typing "p$RANDOM"
       batch+=(mousemove --window "$window" "$x" "$y" click --delay 1 1 key --delay 1 "${keys[@]}" Tab q) ;;
    10) read -r x y <<<"$last_edit"
        batch+=(mousemove --window "$window" "$x" "$y" click --delay 1 1 key --delay 1 space Return 1 2) ;;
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
[ ${#batch[@]} -eq 0 ] || flush

# It still answers: a left click moves the start under the pointer.
read -r x y < <("$probe" client-point "$window" -100 50)
xdotool mousemove --window "$window" "$x" "$y" click --delay 1 1
shows start -100 50 || fail "after the soak a click no longer moves the start"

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
