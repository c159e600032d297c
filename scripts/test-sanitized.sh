#!/usr/bin/env bash
# Builds Tamrel with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test again; the first report fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export TAMREL_PRESET=sanitized
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The sanitized program draws its frames several times slower: a shorter soak.
export TAMREL_SOAK_INPUTS=200
# AddressSanitizer keeps freed memory in quarantine, so resident memory is no
# measure of leaks here (LeakSanitizer is).
export TAMREL_SOAK_MAX_GROWTH_KB=1048576
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
exec "$root/scripts/test.sh"
