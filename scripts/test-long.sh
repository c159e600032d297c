#!/usr/bin/env bash
# The long reliability runs, kept out of the test suite that scripts/test.sh
# runs after every change: a soak in a real window under Xvfb, the program on
# the headless core and tamrel-scene on a large world under valgrind memcheck,
# and each fuzz target (scripts/fuzz.sh), the four side by side. With no
# options this takes about three quarters of an hour; CI runs it with smaller
# figures.
#   test-long.sh [--soak-inputs N] [--valgrind-inputs N] [--valgrind-polygons N] [--fuzz-seconds S]
#                [--fuzz-runs N]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
soak_inputs=20000
valgrind_inputs=20000
valgrind_polygons=1280
fuzz_seconds=600
fuzz_runs=-1
while [ $# -gt 0 ]; do
  case "$1" in
    --soak-inputs) soak_inputs="$2" ;;
    --valgrind-inputs) valgrind_inputs="$2" ;;
    --valgrind-polygons) valgrind_polygons="$2" ;;
    --fuzz-seconds) fuzz_seconds="$2" ;;
    --fuzz-runs) fuzz_runs="$2" ;;
    *) echo "usage: test-long.sh [--soak-inputs N] [--valgrind-inputs N] [--valgrind-polygons N] [--fuzz-seconds S] [--fuzz-runs N]" >&2
       exit 2 ;;
  esac
  shift 2
done

"$root/scripts/install-deps.sh"
build="$root/build/test"
"$root/scripts/build-test-targets.sh" tamrel window_probe tamrel_headless_soak tamrel-scene tamrel_world_maker

# The four runs share nothing (each window under an Xvfb of its own) and run
# side by side.
source "$root/scripts/together.sh"
soak() {
  echo "soak in a real window, $soak_inputs inputs"
  "$root/tests/e2e/soak.sh" "$build/app/tamrel" "$build/tests/window_probe" "$soak_inputs" 1
}
program_under_valgrind() {
  echo "the program on the headless core under valgrind, $valgrind_inputs inputs"
  "$root/tests/reliability/memcheck.sh" "$build/tests/tamrel_headless_soak" "$valgrind_inputs" 3
}
scene_under_valgrind() {
  echo "tamrel-scene under valgrind, $valgrind_polygons polygons"
  "$root/tests/reliability/valgrind_scene.sh" "$build/bench/tamrel_world_maker" "$build/tools/tamrel-scene" \
    "$valgrind_polygons"
}
fuzzing() {
  echo "fuzzing, $fuzz_seconds s a target at most"
  "$root/scripts/fuzz.sh" "$fuzz_seconds" "$fuzz_runs"
}
together soak program_under_valgrind scene_under_valgrind fuzzing
echo "test-long: all long runs passed"
