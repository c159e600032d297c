// The free-space mesh on grid maps: its build, sight from every node (the
// tangent graph's share of a build), and sight from a query's free point.
#include <benchmark/benchmark.h>

#include "bench/grid_maps.h"
#include "bench/repetitions.h"
#include "free_space/mesh/expansion.h"

#include <random>

namespace {

// Made on the first call and kept, so the benchmarks on this map share one set of rings, and a run
// that selects none of them does not pay for it.
const std::vector<MeshRing>& gameLike()
{
    static const std::vector<MeshRing> rings = mergedRectangles(gameLikeMap(512, 1));
    return rings;
}

const std::vector<MeshRing>& randomThird()
{
    static const std::vector<MeshRing> rings = mergedRectangles(randomMap(400, 400, 1.0 / 3.0, 1));
    return rings;
}

// Counted as a double because that is what the benchmark's counters hold.
double corners(const std::vector<MeshRing>& rings)
{
    double count = 0;
    for (const MeshRing& ring : rings) {
        count += static_cast<double>(ring.corners.size());
    }
    return count;
}

void build(benchmark::State& state, const std::vector<MeshRing>& rings)
{
    std::size_t nodes = 0;
    for (auto _ : state) {
        // Built afresh and destroyed in each iteration, so both are timed; the rings are ready
        // beforehand.
        const FreeSpaceMesh mesh(rings);
        nodes = mesh.nodes().size();
    }
    state.counters["corners"] = corners(rings);
    state.counters["nodes"] = static_cast<double>(nodes);
}

void sightFromEveryNode(benchmark::State& state, const std::vector<MeshRing>& rings)
{
    const FreeSpaceMesh mesh(rings);
    double links = 0;
    for (auto _ : state) {
        // Starts again in each iteration, so the counter reports one pass over the nodes, not a
        // sum that grows with the iterations.
        links = 0;
        std::vector<int> seen;
        for (int node = 0; node < static_cast<int>(mesh.nodes().size()); ++node) {
            // Clearing keeps the capacity, so the passes reuse one buffer instead of allocating
            // for each node.
            seen.clear();
            nodesSeenFromNode(mesh, node, true, seen);
            links += static_cast<double>(seen.size());
        }
    }
    state.counters["tangent sights"] = links;
}

// One free point each time, drawn in the map's box; a blocked one is drawn
// again outside the timing.
void sightFromPoint(benchmark::State& state, const std::vector<MeshRing>& rings, double size)
{
    // Built once, outside the timing: only the sight queries are measured.
    const FreeSpaceMesh mesh(rings);
    // The fixed seed repeats the same points from run to run of one build.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coordinate(0, size);
    std::vector<Point2> points;
    std::vector<int> seen;
    // Runs until 1000 points are accepted, so the map must have free space inside the box. The
    // query itself decides whether a point counts, and only those answered with Seen are kept.
    while (points.size() < 1000) {
        const Point2 p{coordinate(random), coordinate(random)};
        seen.clear();
        if (nodesSeenFromPoint(mesh, p, seen) == PointSight::Seen) {
            points.push_back(p);
        }
    }
    std::size_t next = 0;
    double total = 0;
    for (auto _ : state) {
        seen.clear();
        // The points are taken in turn, the 1001st query using the first again. The result needs
        // no check, as each point passed the same query above.
        nodesSeenFromPoint(mesh, points[next++ % points.size()], seen);
        total += static_cast<double>(seen.size());
    }
    // Averaged over the iterations: the mean number of nodes seen from one point.
    state.counters["nodes seen"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

// The library evaluates the captured arguments when the benchmark runs, so the rings are made
// then, before the timed loop is entered.
BENCHMARK_CAPTURE(build, GameLike512, gameLike())->Name("MeshBuild/GameLike512")->Unit(benchmark::kMillisecond)->Apply(withLeast);
BENCHMARK_CAPTURE(build, RandomThird400, randomThird())->Name("MeshBuild/RandomThird400")->Unit(benchmark::kMillisecond)->Apply(withLeast);
BENCHMARK_CAPTURE(sightFromEveryNode, GameLike512, gameLike())->Name("MeshSightEveryNode/GameLike512")->Unit(benchmark::kMillisecond)->Apply(withLeast);
BENCHMARK_CAPTURE(sightFromEveryNode, RandomThird400, randomThird())->Name("MeshSightEveryNode/RandomThird400")->Unit(benchmark::kMillisecond)->Apply(withLeast);
// The last argument is the side of the box the points are drawn from and has to match the map's
// size: a smaller one would leave part of the map unsampled.
BENCHMARK_CAPTURE(sightFromPoint, GameLike512, gameLike(), 512.0)->Name("MeshSightFromPoint/GameLike512")->Unit(benchmark::kMicrosecond)->Apply(withLeast);
BENCHMARK_CAPTURE(sightFromPoint, RandomThird400, randomThird(), 400.0)->Name("MeshSightFromPoint/RandomThird400")->Unit(benchmark::kMicrosecond)->Apply(withLeast);

} // namespace

BENCHMARK_MAIN();
