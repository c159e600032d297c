#!/usr/bin/env bash
# Builds Tamrel with its tests (installing what is missing) and runs every test:
# the unit and headless tests, then the end-to-end tests in a real window under
# Xvfb. Set TAMREL_WERROR=1 to make compiler warnings errors; TAMREL_PRESET
# chooses another of CMakePresets.json's builds (scripts/test-sanitized.sh
# does).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
preset="${TAMREL_PRESET:-test}"
cd "$root"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
