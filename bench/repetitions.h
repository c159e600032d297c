// What the benchmarks report of their repetitions. On a shared machine single
// runs swing by a third, so scripts/bench.sh runs each benchmark ten times,
// interleaved with the others; beside Google Benchmark's mean, median and
// spread each reports the least of its runs: the median carries the
// machine's slow spells, the least shows what the code costs.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

inline void withLeast(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ComputeStatistics("min", [](const std::vector<double>& runs) {
        return *std::min_element(runs.begin(), runs.end());
    });
}
