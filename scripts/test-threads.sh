#!/usr/bin/env bash
# Worlds on many threads under ThreadSanitizer: the library's tests (two
# worlds built and asked at once on two threads, many paths on many
# threads) and tamrel-scene's study on threads, whose rows must be those of
# one thread. The first report fails the run. (tamrel-scene's build of one
# world runs on OpenMP, whose runtime the sanitizer cannot see into: it is
# asked on one thread here.)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
cd "$root"
cmake --preset threads >/dev/null
cmake --build --preset threads
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
build="$root/build/threads"
"$build/tests/tamrel_library_tests"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
scene="$build/tools/tamrel-scene"
"$scene" --study 400 --placement random --threads 1 --csv "$work/one.csv" >/dev/null
"$scene" --study 400 --placement random --threads 6 --csv "$work/six.csv" >/dev/null
cmp -s "$work/one.csv" "$work/six.csv" || { echo "threads: the study's rows differ on six threads" >&2; exit 1; }
echo "threads: no race in the library's tests or the study on six threads, and the same rows"
