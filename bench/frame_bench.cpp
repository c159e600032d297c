// How long a rebuild and a frame take on the largest world the program makes.
#include <benchmark/benchmark.h>

#include "app/globals.h"
#include "app/program_world.h"
#include "app/program_graph.h"
#include "app/frame.h"
#include "bench/repetitions.h"
#include "bench/worlds.h"
#include "graph/graph_node.h"
#include "render/canvas.h"
#include "tests/support/straightforward_graph.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The program's world built the plain way, as the benchmarks' templates take it.
void buildPlainGraph()
{
    buildGraphStraightforward(programWorld(), g_nodes);
}

// The world is made before the timed loop, so only the rebuild is measured, each pass on the same
// polygons.
void BuildGraphLargest(benchmark::State& state)
{
    makeLargestWorld();
    for (auto _ : state) {
        buildGraph();
    }
    // 20 hexagons give 120 corners, and the start and the goal make 122.
    state.counters["nodes"] = g_nodes.getLength();
}
BENCHMARK(BuildGraphLargest)->Name("BuildGraph/Largest")->Unit(benchmark::kMicrosecond)->Apply(withLeast);

void BuildGraphStraightforwardLargest(benchmark::State& state)
{
    makeLargestWorld();
    for (auto _ : state) {
        buildPlainGraph();
    }
}
BENCHMARK(BuildGraphStraightforwardLargest)->Name("BuildGraphStraightforward/Largest")->Unit(benchmark::kMicrosecond)->Apply(withLeast);

// How many connections the graph draws, and how many pixels their lines take.
void countLinePixels(benchmark::State& state)
{
    double connections = 0;
    double pixels = 0;
    for (int i = 0; i < g_nodes.getLength(); ++i) {
        for (const Adjacency& link : g_nodes.get(i)->linksInOrder()) {
            const int target = link.target;
            // Counts a pair from its lower-numbered node only, so a link listed at both ends adds
            // one.
            if (target > i) {
                const Vector a = nodePosition(i);
                const Vector b = nodePosition(target);
                const int dx = static_cast<int>(a.getX()) - static_cast<int>(b.getX());
                const int dy = static_cast<int>(a.getY()) - static_cast<int>(b.getY());
                connections += 1;
                // One pixel for each step along the longer axis and one for the starting point: a
                // link 30 across and 12 down takes 30 + 1 = 31.
                pixels += std::max(std::abs(dx), std::abs(dy)) + 1;
            }
        }
    }
    state.counters["connections"] = connections;
    state.counters["linePixels"] = pixels;
}

// Whole frames of the world made, its graph built once.
void measureFrames(benchmark::State& state)
{
    // The canvas must be open before the loop, since renderFrame returns at once without one.
    buildGraph();
    openProgramCanvas();
    for (auto _ : state) {
        renderFrame();
    }
    // Counted after the loop, to stay out of the measured time.
    countLinePixels(state);
    closeProgramCanvas();
}

void FrameLargest(benchmark::State& state)
{
    makeLargestWorld();
    measureFrames(state);
}
BENCHMARK(FrameLargest)->Name("Frame/Largest")->Unit(benchmark::kMicrosecond)->Apply(withLeast);

// The program's busiest world of a seed, which the web page's benchmark
// measures in the browser (scripts/bench-web.sh).
void FrameBusiestSeed(benchmark::State& state)
{
    makeProgramWorld(BUSIEST_PROGRAM_SEED);
    measureFrames(state);
}
BENCHMARK(FrameBusiestSeed)->Name("Frame/BusiestSeed")->Unit(benchmark::kMicrosecond)->Apply(withLeast);

// Filling the canvas alone: nothing is drawn or presented, and no world is needed.
void Clear(benchmark::State& state)
{
    openProgramCanvas();
    for (auto _ : state) {
        g_canvas->clear(0xFFFFFF);
    }
    closeProgramCanvas();
}
BENCHMARK(Clear)->Unit(benchmark::kMicrosecond)->Apply(withLeast);

// What a click in the drawing area costs: the graph is rebuilt in every pass, where the frame
// benchmarks above build it once.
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
BENCHMARK(ClickToFrameLargest)->Name("ClickToFrame/Largest")->Unit(benchmark::kMicrosecond)->Apply(withLeast);

// Large worlds: the broad phase against the loop over every polygon, in the
// same run.
template <void (*Build)()>
void BuildSpreadWorld(benchmark::State& state)
{
    makeSpreadWorld(static_cast<int>(state.range(0)), 7);
    for (auto _ : state) {
        Build();
    }
    state.counters["nodes"] = g_nodes.getLength();
    state.SetComplexityN(state.range(0));
}
BENCHMARK_TEMPLATE(BuildSpreadWorld, buildGraph)
    ->Name("BuildGraph")
    ->ArgName("Polygons")
    ->Arg(20)->Arg(80)->Arg(320)->Arg(1280)
    ->Unit(benchmark::kMillisecond)
    ->Complexity()
    ->Apply(withLeast);
BENCHMARK_TEMPLATE(BuildSpreadWorld, buildPlainGraph)
    ->Name("BuildGraphStraightforward")
    ->ArgName("Polygons")
    ->Arg(20)->Arg(80)->Arg(320)->Arg(1280)
    ->Unit(benchmark::kMillisecond)
    ->Complexity()
    ->Apply(withLeast);

} // namespace

BENCHMARK_MAIN();
