# Shared by the scripts that drive Tamrel in a real window; source it after
# setting `label` (the prefix of messages). They run under their own Xvfb,
# started by run_under_xvfb, and keep the program's process id in `pid`.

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

# Runs the command until it succeeds, every tenth of a second for up to
# TAMREL_SETTLE_WAIT seconds (30 unless set), then once more with its
# messages: what the program shows after an input is checked as soon as it
# is there, however fast or slow the machine is.
eventually() {
  local tries=$((${TAMREL_SETTLE_WAIT:-30} * 10))
  for _ in $(seq 1 "$tries"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  "$@"
}

# Sets `window` to the dialog's window once it appears.
wait_for_window() {
  window=$(timeout "${1:-20}" xdotool search --sync --name '^Tamrel$' | head -n 1) \
    || fail "no window named Tamrel appeared"
}

# Starts the program given (its process id in `pid`), waits for its dialog
# (TAMREL_WINDOW_WAIT seconds, 20 unless set) and puts the pointer over the
# dialog, away from the drawing area: without a window manager keyboard focus
# follows the pointer, and the pointer's entering the dialog is not a move.
start_program() {
  "$@" &
  pid=$!
  wait_for_window "${TAMREL_WINDOW_WAIT:-20}"
  xdotool mousemove --window "$window" 450 20
  sleep 1
}

# Presses Esc with the pointer over the dialog (without a window manager the
# keyboard focus follows the pointer) and expects the program to end with
# exit code 0.
quit_with_escape() {
  xdotool mousemove --window "$window" 450 20
  sleep 0.3
  xdotool key Escape
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "Esc did not end the program"
  local code
  set +e
  wait "$pid"
  code=$?
  set -e
  [ "$code" -eq 0 ] || fail "the program ended with exit code $code, expected 0"
}
