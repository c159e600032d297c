#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (installing it when missing) and runs
# each for the given number of seconds (default 30), or until it has made RUNS
# executions when that is given first, starting from the seed corpus in
# tests/fuzz/corpus; new inputs go to a scratch folder, so the repository is
# left as it was. A crash fails the run; its input is kept in
# build/fuzz/crashes. The targets run at the same time. Prints each target's
# executions and how many inputs its corpus grew by.
#   fuzz.sh [SECONDS [RUNS]]            for a long run: fuzz.sh 3600 10000000
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
runs="${2:--1}"
"$root/scripts/install-deps.sh" clang libclang-rt-14-dev libomp-14-dev
build="$root/build/fuzz"
(cd "$root" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz)
mkdir -p "$build/crashes"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Each message run plays the whole program, a frame per input: keep its inputs
# short so that many runs fit.
declare -A max_len=([world]=4096 [geometry]=512 [sight]=512 [messages]=600 [obstacles]=1024 [grid_map]=2048)
targets=(world geometry sight messages obstacles grid_map)
# The targets run side by side, one a core, each in a scratch folder of its own.
declare -A scratch job
for target in "${targets[@]}"; do
  scratch[$target]="$(mktemp -d)"
  "$build/tests/fuzz/fuzz_$target" "${scratch[$target]}" "$root/tests/fuzz/corpus/$target" \
    -max_total_time="$seconds" -runs="$runs" -max_len="${max_len[$target]}" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" 2>"$build/fuzz_$target.log" &
  job[$target]=$!
done
status=0
for target in "${targets[@]}"; do
  echo "== fuzz_$target for ${seconds}s"
  if ! wait "${job[$target]}"; then
    status=1
    echo "fuzz_$target found a problem:" >&2
    tail -n 40 "$build/fuzz_$target.log" >&2
  fi
  grep -E "DONE|stat::number_of_executed_units|stat::peak_rss_mb" "$build/fuzz_$target.log" || true
  echo "corpus: $(find "$root/tests/fuzz/corpus/$target" -type f | wc -l) seed inputs, $(find "${scratch[$target]}" -type f | wc -l) new"
  rm -rf "${scratch[$target]}"
done
exit "$status"
