#!/usr/bin/env bash
# Builds the benchmarks in Release (installing what is missing) and runs them,
# each ten times (bench/repetitions.h), reporting the median, the least and
# the spread. Extra arguments go to Google Benchmark, e.g.
# --benchmark_filter=Largest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/bench"
(cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench --target tamrel_bench)
# Repetitions interleaved at random, so that a slow spell of a shared machine
# falls on every benchmark alike instead of on one.
exec "$build/bench/tamrel_bench" --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true "$@"
