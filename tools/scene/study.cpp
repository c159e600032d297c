#include "tools/scene/study.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>

#include "graph/corner_sight.h"
#include "graph/query_graph.h"
#include "graph/shortest_route.h"
#include "tools/scene/batch_team.h"
#include "tools/scene/scene_world.h"
#include "tools/scene/threaded_build.h"
#include "world/poly.h"
#include "world/obstacle_area.h"
#include "world/random_sequence.h"

namespace scene {
namespace {

// Random points are drawn again until one lies outside every polygon; the
// program's polygons never cover more than part of the drawing area.
constexpr int MAX_PLACEMENT_TRIES = 100000;

// Worlds are handed on a few at a time: each batch a few milliseconds of
// work, so that rows stream out at once and the threads seldom wait for
// each other.
constexpr int WORLDS_A_BATCH = 16;

// From this many worlds a study is made by a team of threads: a world takes
// a few tenths of a millisecond, starting a thread a good part of that.
constexpr int WORLDS_WORTH_A_TEAM = 100;

bool insideAnyPolygon(const GenArray<Poly>& polys, const Vector& p)
{
    for (int i = 0; i < polys.getLength(); ++i) {
        if (polys.get(i)->contains(p)) {
            return true;
        }
    }
    return false;
}

// A whole-pixel point of the drawing area (the canvas's world window:
// -halfWidth <= x < halfWidth, -halfHeight < y <= halfHeight) outside every
// polygon, from the placement's own generator. mt19937's numbers are the same
// on every machine, and so is their remainder.
Vector randomFreePoint(const GenArray<Poly>& polys, std::mt19937& generator, int halfWidth, int halfHeight)
{
    Vector p;
    for (int tries = 0; tries < MAX_PLACEMENT_TRIES; ++tries) {
        const auto x = static_cast<int>(generator() % static_cast<std::uint32_t>(2 * halfWidth)) - halfWidth;
        const auto y = static_cast<int>(generator() % static_cast<std::uint32_t>(2 * halfHeight)) - halfHeight + 1;
        p = Vector(x, y, 0);
        if (!insideAnyPolygon(polys, p)) {
            return p;
        }
    }
    return p;
}

int connectionCount(const QueryGraph& graph)
{
    int directed = 0;
    for (int node = 0; node < graph.nodeCount(); ++node) {
        graph.forEachLink(node, [&directed](int, double) { ++directed; });
    }
    return directed / 2;
}

// One world, made, built and walked as a value of its own. Its graph is
// asked of the corner sight as the library asks it, link for link the
// builder's, without making a node or a link of it: a study makes a
// million worlds.
WorldResult studyWorld(const StudyPlan& plan, unsigned seed)
{
    const int halfWidth = plan.width / 2;
    const int halfHeight = plan.height / 2;
    SceneWorld scene;
    RandomSequence sequence(seed);
    scatterObstacles(scene.polys, [&sequence] { return sequence.draw(); }, halfWidth, halfHeight);
    if (plan.placement == Placement::Random) {
        std::mt19937 generator(seed);
        scene.start = randomFreePoint(scene.polys, generator, halfWidth, halfHeight);
        scene.goal = randomFreePoint(scene.polys, generator, halfWidth, halfHeight);
    }
    const CornerSight sight(scene.polys, callingThreadOnly());
    const QueryGraph graph(sight, scene.start, scene.goal, QueryGraph::Ends::NeverJoined);
    const GreedyWalk walk = walkGreedilyOn(graph, 0);
    const std::optional<Route> shortest = shortestRouteOn(graph, 0, graph.goalNode());

    WorldResult result;
    result.seed = seed;
    result.startX = scene.start.getX();
    result.startY = scene.start.getY();
    result.goalX = scene.goal.getX();
    result.goalY = scene.goal.getY();
    result.polygons = scene.polys.getLength();
    result.nodes = graph.nodeCount();
    result.links = connectionCount(graph);
    result.outcome = walk.end;
    result.goalReachable = shortest.has_value();
    result.greedyLength = walkLengthOn(graph, walk.nodes);
    result.greedyHops = static_cast<int>(walk.nodes.size()) - 1;
    if (shortest) {
        result.shortestLength = shortest->length;
        result.shortestHops = static_cast<int>(shortest->nodes.size()) - 1;
    }
    return result;
}

// The value at a share of the way through sorted values (nearest rank).
double quantile(const std::vector<double>& sorted, double share)
{
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
}

// The middle of sorted values; of an even count, the mean of the middle two.
double median(const std::vector<double>& sorted)
{
    const std::size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

// The value at a place (from 0) of the sorted hops that these counts hold.
double hopsAt(const StudyTally::HopCounts& counts, long long place)
{
    for (std::size_t hops = 0; hops < counts.size(); ++hops) {
        if (place < counts[hops]) {
            return static_cast<double>(hops);
        }
        place -= counts[hops];
    }
    return 0;
}

long long total(const StudyTally::HopCounts& counts)
{
    long long n = 0;
    for (const long long count : counts) {
        n += count;
    }
    return n;
}

double median(const StudyTally::HopCounts& counts)
{
    const long long n = total(counts);
    return n % 2 == 1 ? hopsAt(counts, n / 2) : (hopsAt(counts, n / 2 - 1) + hopsAt(counts, n / 2)) / 2;
}

// Whole numbers of hops add up exactly in a double, in any order.
double mean(const StudyTally::HopCounts& counts)
{
    double sum = 0;
    for (std::size_t hops = 0; hops < counts.size(); ++hops) {
        sum += static_cast<double>(hops) * static_cast<double>(counts[hops]);
    }
    return sum / static_cast<double>(total(counts));
}

void countHops(StudyTally::HopCounts& counts, int hops)
{
    const auto at = static_cast<std::size_t>(hops);
    if (counts.size() <= at) {
        counts.resize(at + 1, 0);
    }
    ++counts[at];
}

std::string formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

std::optional<double> WorldResult::ratio() const
{
    if (outcome != WalkEnd::AtGoal || !shortestLength || *shortestLength <= 0) {
        return std::nullopt;
    }
    return greedyLength / *shortestLength;
}

StudyTally::StudyTally(int worlds)
{
    ratios.reserve(static_cast<std::size_t>(std::max(worlds, 0)));
}

void StudyTally::add(const WorldResult& result)
{
    ++counted;
    ++outcomes[static_cast<std::size_t>(result.outcome)];
    if (result.outcome != WalkEnd::AtGoal && !result.goalReachable) {
        ++unreachable;
    }
    if (const std::optional<double> ratio = result.ratio()) {
        ratios.push_back(*ratio);
        sorted = false;
        countHops(greedyHopCounts, result.greedyHops);
        countHops(shortestHopCounts, *result.shortestHops);
    }
}

const std::vector<double>& StudyTally::sortedRatios()
{
    if (!sorted) {
        std::sort(ratios.begin(), ratios.end());
        sorted = true;
    }
    return ratios;
}

int defaultStudyWorkers(int worlds)
{
    return worlds < WORLDS_WORTH_A_TEAM ? 1 : availableCores();
}

StudyTally runStudy(const StudyPlan& plan, int workers, Progress& progress, const StudyRows& rows)
{
    StudyTally tally(plan.worlds);
    const int batches = (plan.worlds + WORLDS_A_BATCH - 1) / WORLDS_A_BATCH;
    const int team = std::max(1, std::min(workers, batches));
    std::vector<std::vector<WorldResult>> slots(static_cast<std::size_t>(slotsFor(team)));
    const auto make = [&](int batch, int slot) {
        std::vector<WorldResult>& results = slots[static_cast<std::size_t>(slot)];
        results.clear();
        const int first = batch * WORLDS_A_BATCH;
        for (int k = first; k < std::min(plan.worlds, first + WORLDS_A_BATCH); ++k) {
            results.push_back(studyWorld(plan, plan.firstSeed + static_cast<unsigned>(k)));
        }
    };
    const auto take = [&](int, int slot) {
        const std::vector<WorldResult>& results = slots[static_cast<std::size_t>(slot)];
        for (const WorldResult& result : results) {
            tally.add(result);
        }
        progress.update("studying worlds", tally.worlds(), plan.worlds);
        return rows(results);
    };
    // One worker makes the worlds on this thread, without a team.
    makeBatchesInOrder(batches, team > 1 ? team : 0, make, take);
    return tally;
}

void printSummary(const StudyPlan& plan, StudyTally& tally, double seconds, std::ostream& out)
{
    const auto count = static_cast<double>(tally.worlds());
    const unsigned lastSeed = plan.firstSeed + static_cast<unsigned>(tally.worlds()) - 1;
    out << "tamrel-scene study: " << tally.worlds() << " worlds, seeds " << plan.firstSeed << " to " << lastSeed
        << ", " << (plan.placement == Placement::Program ? "program" : "random") << " placement, " << plan.width
        << "x" << plan.height << "\n\n";
    out << "  greedy walk            worlds     share\n";
    for (const WalkEnd outcome : {WalkEnd::AtGoal, WalkEnd::NowhereToGo, WalkEnd::WouldWalkBack}) {
        const long long n = tally.endingAs(outcome);
        char line[80];
        std::snprintf(line, sizeof line, "  %-20s %8ld %8.2f%%\n", outcomeName(outcome), static_cast<long>(n),
                      100.0 * static_cast<double>(n) / count);
        out << line;
    }
    out << "\n  of the " << tally.failed() << " failed walks, " << tally.failedUnreachable()
        << " had a goal that no route reaches\n";

    const std::vector<double>& ratios = tally.sortedRatios();
    if (ratios.empty()) {
        out << "  no walk reached its goal\n";
    } else {
        out << "\n  arrivals: " << ratios.size() << "\n"
            << "  greedy length / shortest length: median " << formatted("%.3f", median(ratios))
            << ", 90th percentile " << formatted("%.3f", quantile(ratios, 0.9)) << ", maximum "
            << formatted("%.3f", ratios.back()) << "\n"
            << "  hops: greedy median " << formatted("%g", median(tally.greedyHops())) << " (mean "
            << formatted("%.2f", mean(tally.greedyHops())) << "), shortest median "
            << formatted("%g", median(tally.shortestHops())) << " (mean " << formatted("%.2f", mean(tally.shortestHops()))
            << ")\n";
    }
    out << "\n  time: " << formatted("%.2f", 1000.0 * seconds / count) << " ms a world, "
        << formatted("%.2f", seconds) << " s in all\n";
}

} // namespace scene
