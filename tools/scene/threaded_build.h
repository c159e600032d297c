// The graph build of tamrel-scene, with its sight tests spread over threads.
#pragma once

#include "containers/gen_array.h"
#include "graph/graph_node.h"
#include "tools/scene/progress.h"
#include "world/world_view.h"

class Poly;

namespace scene {

// The processors this process may run on.
int availableCores();

// buildGraph of the world into the nodes with its work (the sight tests,
// then the linking) shared out among `threads` threads (OpenMP); the graph is
// the same for every count. Reports each phase's progress. Where the team
// runs out of memory the build starts again on half as many threads, down to
// one; returns the number of threads that built the graph.
int buildGraphOnThreads(const WorldView& world, GenArray<GraphNode>& nodes, int threads, Progress& progress);

// The threads a build of a world of these polygons gets when none are asked
// for: one for a small world, whose whole graph takes less time than
// starting a team; every core for a large one.
int defaultThreads(const GenArray<Poly>& polys);

// As many of `wanted` threads as the system will start now (one at least):
// OpenMP ends the process when it cannot start a team's threads, so a team
// is sized to what a trial start of its threads allowed (under a limit of
// processes or of memory, say): all it asks for, else half of those that
// started, so that the work keeps room for its memory. Under a limit of
// address space the team's stacks, and the allocator's arenas, are each
// held to a share of what is left first.
int startableThreads(int wanted);

} // namespace scene
