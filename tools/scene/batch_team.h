// Batches of work made on a team of threads and handed on in their order, as
// soon as each and every one before it is made.
#pragma once

#include <functional>

namespace scene {

// How many batches of a team of `workers` are in the work at once: each is
// given a slot of its own, from 0 to slotsFor(workers) - 1, for its results.
int slotsFor(int workers);

// Makes batches 0 to batches - 1 with make(batch, slot) on `workers` threads
// (fewer when the system starts fewer; on this thread alone when it starts
// none) and hands each to take(batch, slot) on this thread, in order; take
// returning false stops the work. A batch keeps its slot from the start of
// its making to the end of its taking; at most a few batches a worker are
// made ahead of the one being handed on, so that memory holds a few batches
// whatever the count. An exception from make is thrown here once every
// worker has stopped.
void makeBatchesInOrder(int batches, int workers, const std::function<void(int batch, int slot)>& make,
                        const std::function<bool(int batch, int slot)>& take);

} // namespace scene
