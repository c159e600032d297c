#include "tools/scene/study.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>

#include "app/globals.h"
#include "app/program_graph.h"
#include "app/program_world.h"
#include "graph/graph_node.h"
#include "tools/scene/study_workers.h"
#include "tools/scene/threaded_build.h"
#include "world/poly.h"

namespace scene {
namespace {

// Random points are drawn again until one lies outside every polygon; the
// program's polygons never cover more than part of the drawing area.
constexpr int MAX_PLACEMENT_TRIES = 100000;

// Worlds are handed on a few at a time: each batch a few milliseconds of
// work, so that rows stream out at once and a pipe between a worker and
// the tool carries few, large writes.
constexpr int WORLDS_A_BATCH = 16;

// From this many worlds a study is made by a team of worker processes: a
// world takes a few tenths of a millisecond, starting a worker about as long.
constexpr int WORLDS_WORTH_A_TEAM = 100;

bool insideAnyPolygon(const Vector& p)
{
    for (int i = 0; i < g_polys.getLength(); ++i) {
        if (g_polys.get(i)->contains(p)) {
            return true;
        }
    }
    return false;
}

// A whole-pixel point of the drawing area (the canvas's world window:
// -halfWidth <= x < halfWidth, -halfHeight < y <= halfHeight) outside every
// polygon, from the placement's own generator. mt19937's numbers are the same
// on every machine, and so is their remainder.
Vector randomFreePoint(std::mt19937& generator, int halfWidth, int halfHeight)
{
    Vector p;
    for (int tries = 0; tries < MAX_PLACEMENT_TRIES; ++tries) {
        const auto x = static_cast<int>(generator() % static_cast<std::uint32_t>(2 * halfWidth)) - halfWidth;
        const auto y = static_cast<int>(generator() % static_cast<std::uint32_t>(2 * halfHeight)) - halfHeight + 1;
        p = Vector(x, y, 0);
        if (!insideAnyPolygon(p)) {
            return p;
        }
    }
    return p;
}

int connectionCount()
{
    int directed = 0;
    for (int i = 0; i < g_nodes.getLength(); ++i) {
        for (const Adjacency& link : g_nodes.get(i)->linksInOrder()) {
            static_cast<void>(link);
            ++directed;
        }
    }
    return directed / 2;
}

WorldResult studyWorld(const StudyPlan& plan, unsigned seed)
{
    const int halfWidth = plan.width / 2;
    const int halfHeight = plan.height / 2;
    clearObstacles();
    seedRandom(seed);
    scatterObstacles(halfWidth, halfHeight);
    if (plan.placement == Placement::Random) {
        std::mt19937 generator(seed);
        g_start = randomFreePoint(generator, halfWidth, halfHeight);
        g_goal = randomFreePoint(generator, halfWidth, halfHeight);
    } else {
        g_start = initialStart();
        g_goal = initialGoal();
    }
    buildGraph();
    const int goal = g_nodes.getLength() - 1;
    const GreedyWalk walk = walkGreedily(0);
    const std::optional<Route> shortest = shortestRoute(0, goal);

    WorldResult result;
    result.seed = seed;
    result.startX = g_start.getX();
    result.startY = g_start.getY();
    result.goalX = g_goal.getX();
    result.goalY = g_goal.getY();
    result.polygons = g_polys.getLength();
    result.nodes = g_nodes.getLength();
    result.links = connectionCount();
    result.outcome = walk.end;
    result.goalReachable = shortest.has_value();
    result.greedyLength = walkLength(walk.nodes);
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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double mean(const std::vector<double>& values)
{
    double sum = 0;
    for (const double v : values) {
        sum += v;
    }
    return sum / static_cast<double>(values.size());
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

int defaultStudyWorkers(int worlds)
{
    return worlds < WORLDS_WORTH_A_TEAM ? 1 : availableCores();
}

std::vector<WorldResult> runStudy(const StudyPlan& plan, int workers, Progress& progress, const StudyRows& rows)
{
    std::vector<WorldResult> results;
    results.reserve(static_cast<std::size_t>(plan.worlds));
    const auto makeBatch = [&plan](int first, int count, std::vector<WorldResult>& batch) {
        for (int k = first; k < first + count; ++k) {
            batch.push_back(studyWorld(plan, plan.firstSeed + static_cast<unsigned>(k)));
        }
    };
    const auto takeBatch = [&](int, const std::vector<WorldResult>& batch) {
        results.insert(results.end(), batch.begin(), batch.end());
        progress.update("studying worlds", static_cast<long long>(results.size()), plan.worlds);
        return rows(batch);
    };
    // A team that the system will not start whole is tried again at half
    // its size.
    bool made = false;
    for (int team = std::min(workers, plan.worlds); team > 1 && !made; team /= 2) {
        made = makeBatchesInWorkers(plan.worlds, WORLDS_A_BATCH, team, makeBatch, takeBatch);
    }
    std::vector<WorldResult> batch;
    for (int first = 0; !made && first < plan.worlds; first += WORLDS_A_BATCH) {
        batch.clear();
        makeBatch(first, std::min(WORLDS_A_BATCH, plan.worlds - first), batch);
        if (!takeBatch(first, batch)) {
            break;
        }
    }
    clearObstacles();
    g_nodes.clear();
    return results;
}

void printSummary(const StudyPlan& plan, const std::vector<WorldResult>& results, double seconds,
                  std::ostream& out)
{
    const auto count = static_cast<double>(results.size());
    const unsigned lastSeed = plan.firstSeed + static_cast<unsigned>(results.size()) - 1;
    out << "tamrel-scene study: " << results.size() << " worlds, seeds " << plan.firstSeed << " to " << lastSeed
        << ", " << (plan.placement == Placement::Program ? "program" : "random") << " placement, " << plan.width
        << "x" << plan.height << "\n\n";
    out << "  greedy walk            worlds     share\n";
    for (const WalkEnd outcome : {WalkEnd::AtGoal, WalkEnd::NowhereToGo, WalkEnd::WouldWalkBack}) {
        const auto n = std::count_if(results.begin(), results.end(),
                                     [outcome](const WorldResult& r) { return r.outcome == outcome; });
        char line[80];
        std::snprintf(line, sizeof line, "  %-20s %8ld %8.2f%%\n", outcomeName(outcome), static_cast<long>(n),
                      100.0 * static_cast<double>(n) / count);
        out << line;
    }
    const auto failed = std::count_if(results.begin(), results.end(),
                                      [](const WorldResult& r) { return r.outcome != WalkEnd::AtGoal; });
    const auto unreachable = std::count_if(results.begin(), results.end(), [](const WorldResult& r) {
        return r.outcome != WalkEnd::AtGoal && !r.goalReachable;
    });
    out << "\n  of the " << failed << " failed walks, " << unreachable << " had a goal that no route reaches\n";

    std::vector<double> ratios;
    std::vector<double> greedyHops;
    std::vector<double> shortestHops;
    for (const WorldResult& r : results) {
        if (const std::optional<double> ratio = r.ratio()) {
            ratios.push_back(*ratio);
            greedyHops.push_back(r.greedyHops);
            shortestHops.push_back(*r.shortestHops);
        }
    }
    if (ratios.empty()) {
        out << "  no walk reached its goal\n";
    } else {
        std::vector<double> sorted = ratios;
        std::sort(sorted.begin(), sorted.end());
        out << "\n  arrivals: " << ratios.size() << "\n"
            << "  greedy length / shortest length: median " << formatted("%.3f", median(ratios))
            << ", 90th percentile " << formatted("%.3f", quantile(sorted, 0.9)) << ", maximum "
            << formatted("%.3f", sorted.back()) << "\n"
            << "  hops: greedy median " << formatted("%g", median(greedyHops)) << " (mean "
            << formatted("%.2f", mean(greedyHops)) << "), shortest median " << formatted("%g", median(shortestHops))
            << " (mean " << formatted("%.2f", mean(shortestHops)) << ")\n";
    }
    out << "\n  time: " << formatted("%.2f", 1000.0 * seconds / count) << " ms a world, "
        << formatted("%.2f", seconds) << " s in all\n";
}

} // namespace scene
