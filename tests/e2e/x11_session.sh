# Shared by the scripts that drive Tamrel in a real window; source it after
# setting `label` (the prefix of messages) and, where there is one, `probe`
# (tests/e2e/window_probe). They run under their own Xvfb, started by
# run_under_xvfb, and keep the program's process id in `pid`. Every wait is
# for the event it needs (the window shown, the frame an input causes, the
# program's end); its bound, TAMREL_SETTLE_WAIT seconds (60 unless set),
# only turns a hang into a failure.

# Runs the calling script again under a fresh Xvfb unless it already is.
run_under_xvfb() {
  if [ -z "${TAMREL_E2E_DISPLAY_READY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
      env TAMREL_E2E_DISPLAY_READY=1 "$@"
  fi
}

fail() {
  echo "$label: $*" >&2
  kill "${pid:-}" 2>/dev/null || true
  exit 1
}

settle_wait="${TAMREL_SETTLE_WAIT:-60}"

# shows CHECK [ARGUMENTS]: waits until the window shows what the probe's
# check looks for, looking again each time the window is drawn into.
shows() {
  "$probe" until "$settle_wait" "$1" "$window" "${@:2}"
}

# Sets `window` to the dialog's window once it is shown (mapped), within the
# seconds given (60 unless given).
wait_for_window() {
  window=$(timeout "${1:-60}" xdotool search --sync --onlyvisible --name '^Tamrel$' | head -n 1) \
    || fail "no window named Tamrel was shown"
}

# Starts the program given (its process id in `pid`), waits for its dialog
# to be shown (TAMREL_WINDOW_WAIT seconds, 60 unless set) and puts the
# pointer over the dialog, away from the drawing area: without a window
# manager keyboard focus follows the pointer, and the pointer's entering the
# dialog is not a move. With a probe it then waits for the start-up frame:
# the program is drawing, and takes input.
start_program() {
  "$@" &
  pid=$!
  wait_for_window "${TAMREL_WINDOW_WAIT:-60}"
  xdotool mousemove --window "$window" 450 20
  if [ -n "${probe:-}" ]; then
    shows frame || fail "the picture does not show the start-up frame"
  fi
}

# Presses Esc with the pointer over the dialog (without a window manager the
# keyboard focus follows the pointer; the X server has moved it when xdotool
# returns), waits for the program to end, whichever comes first of its end
# and TAMREL_SETTLE_WAIT seconds, and expects exit code 0.
quit_with_escape() {
  local code ended bound
  xdotool mousemove --window "$window" 450 20
  xdotool key Escape
  sleep "$settle_wait" &
  bound=$!
  set +e
  wait -n -p ended "$pid" "$bound"
  code=$?
  set -e
  [ "$ended" = "$pid" ] || fail "Esc did not end the program within $settle_wait s"
  # SIGKILL: killed before it has become sleep, the job's subshell would run
  # the caller's exit trap on SIGTERM.
  kill -s KILL "$bound" 2>/dev/null || true
  wait "$bound" 2>/dev/null || true
  [ "$code" -eq 0 ] || fail "the program ended with exit code $code, expected 0"
}
