// The library's own threads for the engine's shares of work: the engine
// knows nothing of them (graph/work_runner.h).
#pragma once

#include "graph/work_runner.h"

namespace tamrel {

// The cores this process may run on, one at least.
int defaultThreadCount();

// A runner of `threads` workers, each a thread started for a share and
// joined at its end; pieces are handed out a few at a time.
WorkRunner workThreads(int threads);

// Calls task(k) for k in [0, count) on `threads` threads (0: every core).
void forEachOnThreads(int count, int threads, const std::function<void(int)>& task);

} // namespace tamrel
