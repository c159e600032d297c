// The graph build of tamrel-scene, with its sight tests spread over threads.
#pragma once

#include "tools/scene/progress.h"

namespace scene {

// The processors this process may run on.
int availableCores();

// buildGraph with its work (the sight tests, then the linking) shared out
// among `threads` threads (OpenMP); the graph is the same for every count.
// Reports each phase's progress.
void buildGraphOnThreads(int threads, Progress& progress);

// The threads a build of the world in g_polys gets when none are asked for:
// one for a small world, whose whole graph takes less time than starting a
// team; every core for a large one.
int defaultThreads();

// As many of `wanted` threads as the system will start now (one at least):
// OpenMP ends the process when it cannot start a team's threads, so a team
// is sized to what a trial start of its threads allowed (under a limit of
// processes or of memory, say).
int startableThreads(int wanted);

} // namespace scene
