#!/usr/bin/env bash
# Builds Tamrel with its tests (installing what is missing) and runs every test:
# the unit and headless tests, then the end-to-end tests in a real window under
# Xvfb. Set TAMREL_WERROR=1 to make compiler warnings errors; TAMREL_BUILD_DIR
# and TAMREL_CMAKE_ARGS choose another build (scripts/test-sanitized.sh does).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${TAMREL_BUILD_DIR:-$root/build/test}"
werror=OFF
if [ "${TAMREL_WERROR:-0}" = 1 ]; then
  werror=ON
fi
jobs="$(nproc)"
# shellcheck disable=SC2086 # the extra arguments are words of their own
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAMREL_WARNINGS_AS_ERRORS="$werror" ${TAMREL_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
