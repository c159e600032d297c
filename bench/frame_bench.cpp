// How long a rebuild and a frame take on the largest world the program makes.
#include <benchmark/benchmark.h>

#include "app/frame.h"
#include "app/globals.h"
#include "bench/worlds.h"
#include "graph/graph_builder.h"
#include "graph/graph_node.h"
#include "render/canvas.h"

namespace {

void BuildGraphLargest(benchmark::State& state)
{
    makeLargestWorld();
    for (auto _ : state) {
        buildGraph();
    }
    state.counters["nodes"] = g_nodes.getLength();
}
BENCHMARK(BuildGraphLargest)->Name("BuildGraph/Largest")->Unit(benchmark::kMicrosecond);

void FrameLargest(benchmark::State& state)
{
    makeLargestWorld();
    buildGraph();
    openProgramCanvas();
    for (auto _ : state) {
        renderFrame();
    }
    closeProgramCanvas();
}
BENCHMARK(FrameLargest)->Name("Frame/Largest")->Unit(benchmark::kMicrosecond);

void Clear(benchmark::State& state)
{
    openProgramCanvas();
    for (auto _ : state) {
        g_canvas->clear(0xFFFFFF);
    }
    closeProgramCanvas();
}
BENCHMARK(Clear)->Unit(benchmark::kMicrosecond);

void ClickToFrameLargest(benchmark::State& state)
{
    makeLargestWorld();
    openProgramCanvas();
    for (auto _ : state) {
        buildGraph();
        renderFrame();
    }
    closeProgramCanvas();
}
BENCHMARK(ClickToFrameLargest)->Name("ClickToFrame/Largest")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
