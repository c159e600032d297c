// The free-space engine on grid maps: the tangent graph's build (sight by
// the mesh) and shortest paths between free points.
#include <benchmark/benchmark.h>

#include "bench/grid_maps.h"
#include "bench/repetitions.h"
#include "free_space/shortest_path.h"

#include <memory>
#include <random>

namespace {

// Turns each ring into an obstacle of its own, taking only its corners and leaving the obstacle's
// second member empty.
std::vector<free_space::ObstacleRings> obstacles(const std::vector<MeshRing>& rings)
{
    std::vector<free_space::ObstacleRings> result;
    for (const MeshRing& ring : rings) {
        result.push_back({ring.corners, {}});
    }
    return result;
}

// Runs the tasks in order on the calling thread, so the timings hold no thread start-up or
// scheduling.
void oneThread(int count, const std::function<void(int)>& task)
{
    for (int k = 0; k < count; ++k) {
        task(k);
    }
}

void build(benchmark::State& state, const std::vector<std::string>& map)
{
    // Built before the timed loop, so only the graph's construction is measured, not the merge of
    // cells or the region.
    const free_space::Region region(obstacles(mergedRectangles(map)), std::nullopt);
    std::size_t links = 0;
    for (auto _ : state) {
        // The graph lives for one iteration, so its destruction is timed along with its build.
        const free_space::TangentGraph graph(region, oneThread);
        links = graph.linkCount();
    }
    state.counters["positions"] = static_cast<double>(region.positions().size());
    state.counters["links"] = static_cast<double>(links);
}

// Shortest paths between free cell centres drawn at random.
void query(benchmark::State& state, const std::vector<std::string>& map)
{
    const free_space::Region region(obstacles(mergedRectangles(map)), std::nullopt);
    const free_space::TangentGraph graph(region, oneThread);
    // A fixed seed, so repeated runs of one build query the same places.
    std::mt19937 random(5);
    // The distribution includes both ends, hence the 1 taken off: 512 columns give 0 to 511. The
    // map needs at least one row, since map[0] is read.
    std::uniform_int_distribution<int> column(0, static_cast<int>(map[0].size()) - 1);
    std::uniform_int_distribution<int> row(0, static_cast<int>(map.size()) - 1);
    const auto freePlace = [&] {
        // Draws until a free cell turns up; a map with every cell blocked would keep it here for
        // ever.
        while (true) {
            const int x = column(random);
            const int y = row(random);
            if (map[y][x] != '@') {
                // The half steps to the middle of the cell: column 3 of row 7 gives (3.5, 7.5),
                // clear of the cell's edges, where obstacles may begin.
                return free_space::placeAt(region, {x + 0.5, y + 0.5});
            }
        }
    };
    std::vector<std::pair<free_space::Place, free_space::Place>> pairs;
    // The places are located here, ahead of the timing, so the loop below measures the path search
    // alone.
    for (int k = 0; k < 200; ++k) {
        pairs.emplace_back(freePlace(), freePlace());
    }
    std::size_t next = 0;
    double found = 0;
    for (auto _ : state) {
        // Goes round the pairs: iteration 200 takes pair 0 again, however many iterations the
        // library chooses.
        const auto& [start, goal] = pairs[next++ % pairs.size()];
        found += free_space::shortestPathBetween(region, graph, start, goal).has_value() ? 1 : 0;
    }
    // Divided by the iterations, this is the share of queries that found a path: 1 when all did.
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}

// Both maps are made before main starts, so no benchmark's time includes them.
const std::vector<std::string> gameLike = gameLikeMap(512, 1);
const std::vector<std::string> randomThird = randomMap(400, 400, 1.0 / 3.0, 1);

BENCHMARK_CAPTURE(build, GameLike512, gameLike)->Name("TangentGraph/GameLike512")->Unit(benchmark::kMillisecond)->Apply(withLeast);
// One iteration per repetition, in place of the number the library would pick.
BENCHMARK_CAPTURE(build, RandomThird400, randomThird)->Name("TangentGraph/RandomThird400")->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(withLeast);
BENCHMARK_CAPTURE(query, GameLike512, gameLike)->Name("ShortestPath/GameLike512")->Unit(benchmark::kMicrosecond)->Apply(withLeast);
BENCHMARK_CAPTURE(query, RandomThird400, randomThird)->Name("ShortestPath/RandomThird400")->Unit(benchmark::kMicrosecond)->Apply(withLeast);

} // namespace

BENCHMARK_MAIN();
