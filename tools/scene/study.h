// A study of the greedy route against the shortest over many worlds made as
// the program makes them.
#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <optional>
#include <vector>

#include "graph/greedy_route.h"
#include "tools/scene/progress.h"
#include "tools/scene/scene_options.h"

namespace scene {

struct WorldResult {
    unsigned seed = 0;
    double startX = 0;
    double startY = 0;
    double goalX = 0;
    double goalY = 0;
    int polygons = 0;
    int nodes = 0;
    // Connections between nodes, each counted once.
    int links = 0;
    WalkEnd outcome = WalkEnd::AtGoal;
    bool goalReachable = false;
    double greedyLength = 0;
    int greedyHops = 0;
    // When the goal can be reached at all.
    std::optional<double> shortestLength;
    std::optional<int> shortestHops;

    // Greedy length over shortest length, for a walk that reached the goal.
    std::optional<double> ratio() const;
};

struct StudyPlan {
    int worlds = 0;
    unsigned firstSeed = 1;
    Placement placement = Placement::Program;
    int width = 0;
    int height = 0;
};

// What the summary and the figure need of a study's worlds, kept as they go
// by, so that the rows themselves need not be: the outcomes counted, the
// ratios of the walks that arrived, and their hops counted by number.
class StudyTally {
public:
    // Room for the ratios of this many worlds at once, so that the list
    // never stands twice in memory while it grows.
    explicit StudyTally(int worlds);

    void add(const WorldResult& result);

    long long worlds() const { return counted; }
    long long endingAs(WalkEnd outcome) const { return outcomes[static_cast<std::size_t>(outcome)]; }
    // The walks that did not arrive, and of those the ones whose goal no
    // route reaches.
    long long failed() const { return counted - endingAs(WalkEnd::AtGoal); }
    long long failedUnreachable() const { return unreachable; }

    // The greedy length over the shortest of every walk that arrived,
    // sorted: in place, the first time it is asked.
    const std::vector<double>& sortedRatios();

    // Of the walks that arrived, how many took each number of hops.
    using HopCounts = std::vector<long long>;
    const HopCounts& greedyHops() const { return greedyHopCounts; }
    const HopCounts& shortestHops() const { return shortestHopCounts; }

private:
    long long counted = 0;
    std::array<long long, 3> outcomes{};
    long long unreachable = 0;
    std::vector<double> ratios;
    bool sorted = false;
    HopCounts greedyHopCounts;
    HopCounts shortestHopCounts;
};

// Called with the results of a few worlds at a time, in seed order, as soon
// as every earlier world has been handed on; false stops the study.
using StudyRows = std::function<bool(const std::vector<WorldResult>&)>;

// Each world of the plan: its polygons as the program makes them from the
// world's seed, the start and the goal as the placement puts them, the graph,
// the greedy walk and the shortest route. The worlds are made on `workers`
// threads (fewer when the system starts fewer), each world a value of its
// own; the results and the order they are handed on in are the same for
// every number, and on every machine. Returns the tally of the results
// handed to `rows`: all of them unless it stopped the study.
StudyTally runStudy(const StudyPlan& plan, int workers, Progress& progress, const StudyRows& rows);

// How many workers a study of this many worlds gets by default: one for a
// few, every core for many.
int defaultStudyWorkers(int worlds);

// The summary table: outcomes with counts and shares, the failed walks whose
// goal no route reaches, the length ratios and hop counts of the arrivals,
// and the time a world took.
void printSummary(const StudyPlan& plan, StudyTally& tally, double seconds, std::ostream& out);

} // namespace scene
