// A study's worlds made by worker processes, one a core: each world uses the
// program's globals, so the workers are processes with a copy of them each,
// not threads sharing one.
#pragma once

#include <functional>

#include "tools/scene/study.h"

namespace scene {

// The worlds 0 to worlds - 1 in batches of `perBatch`: `make` (first, count,
// results) makes the results of one batch, and runs in `workers` child
// processes, batch b in worker b % workers. Each batch is handed to `take`
// (first, results) in order, as soon as it and every batch before it are
// done; `take` returning false stops the work. False when the team could not
// be started whole (where processes cannot be forked, or the system refuses
// one more), and nothing was made. Throws std::runtime_error when a worker
// ends before its batches are done.
using MakeBatch = std::function<void(int, int, std::vector<WorldResult>&)>;
using TakeBatch = std::function<bool(int, const std::vector<WorldResult>&)>;
bool makeBatchesInWorkers(int worlds, int perBatch, int workers, const MakeBatch& make, const TakeBatch& take);

} // namespace scene
