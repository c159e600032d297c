#!/usr/bin/env bash
# Builds tamrel and the window probe in Release (installing what is missing)
# and times how soon the cursor marker follows the pointer in a real window
# under Xvfb: MOVES moves (1,000 unless given), median, 90th percentile and
# largest wait.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/bench"
(cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench --target tamrel window_probe)
exec "$root/bench/pointer_latency.sh" "$build/app/tamrel" "$build/tests/window_probe" "${1:-1000}"
