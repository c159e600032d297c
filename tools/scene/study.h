// A study of the greedy route against the shortest over many worlds made as
// the program makes them.
#pragma once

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

// Called with the results of a few worlds at a time, in seed order, as soon
// as every earlier world has been handed on; false stops the study.
using StudyRows = std::function<bool(const std::vector<WorldResult>&)>;

// Each world of the plan: its polygons as the program makes them from the
// world's seed, the start and the goal as the placement puts them, the graph,
// the greedy walk and the shortest route. With more than one worker the
// worlds are made by that many worker processes (fewer when the system
// refuses more, one where processes cannot be forked); the results are the
// same for every number. Uses the program's globals and leaves them empty.
// The same plan gives the same results on every machine. Returns the results
// handed to `rows`, all of them unless it stopped the study.
std::vector<WorldResult> runStudy(const StudyPlan& plan, int workers, Progress& progress, const StudyRows& rows);

// How many workers a study of this many worlds gets by default: one for a
// few, every core for many.
int defaultStudyWorkers(int worlds);

// The summary table: outcomes with counts and shares, the failed walks whose
// goal no route reaches, the length ratios and hop counts of the arrivals,
// and the time a world took.
void printSummary(const StudyPlan& plan, const std::vector<WorldResult>& results, double seconds,
                  std::ostream& out);


} // namespace scene
