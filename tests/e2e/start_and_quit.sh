#!/usr/bin/env bash
# Runs a command that builds and starts Tamrel (scripts/run.sh, say) under its
# own Xvfb, waits up to 15 minutes for the dialog, then quits with Esc and
# expects exit code 0.
#   start_and_quit.sh COMMAND [ARGUMENTS...]
set -euo pipefail
label=start
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"
run_under_xvfb "$0" "$@"

TAMREL_WINDOW_WAIT=900 start_program "$@"
quit_with_escape
echo "start: '$*' built and started the program, and Esc ended it"
