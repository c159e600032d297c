#!/usr/bin/env bash
# How soon the cursor marker follows the pointer in a real window: starts
# tamrel under its own Xvfb on the largest world it makes (at most 20
# polygons; the count shown is only an upper bound, so the first world is
# used as it comes), moves the pointer to MOVES places in turn and times,
# for each, until the marker shows under it.
#   pointer_latency.sh TAMREL WINDOW_PROBE [MOVES]
set -euo pipefail
tamrel="$1"
probe="$2"
moves="${3:-1000}"

label=latency
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/x11_session.sh"
run_under_xvfb "$0" "$@"

start_program "$tamrel"
"$probe" latency "$window" "$moves" || fail "the marker did not follow the pointer"
quit_with_escape
