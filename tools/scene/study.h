// A study of the greedy route against the shortest over many worlds made as
// the program makes them.
#pragma once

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

// Each world of the plan in turn: its polygons as the program makes them from
// the world's seed, the start and the goal as the placement puts them, the
// graph, the greedy walk and the shortest route. Uses the program's globals
// and leaves them empty. The same plan gives the same results on every
// machine.
std::vector<WorldResult> runStudy(const StudyPlan& plan, Progress& progress);

// The summary table: outcomes with counts and shares, the failed walks whose
// goal no route reaches, the length ratios and hop counts of the arrivals,
// and the time a world took.
void printSummary(const StudyPlan& plan, const std::vector<WorldResult>& results, double seconds,
                  std::ostream& out);

// "reached the goal", "nowhere to go" or "would walk back".
const char* outcomeName(WalkEnd outcome);

} // namespace scene
