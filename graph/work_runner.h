// How the engine hands a share of its work to threads it does not own: the
// caller brings the threads (OpenMP in tamrel-scene, std::thread in the
// library), the engine cuts the work into pieces.
#pragma once

#include <functional>

// A share of the work: `items` independent pieces, of which
// run(first, end, worker) does the pieces [first, end) as the worker
// numbered `worker`.
struct BuildWork {
    int items;
    std::function<void(int first, int end, int worker)> run;
};

// Hands out a share of the work to `workers` workers, numbered from 0: every
// piece once, in any order, with calls to work.run that together cover
// [0, work.items); a worker makes one call at a time.
struct WorkRunner {
    int workers;
    std::function<void(const BuildWork& work)> share;
};

// One worker, the calling thread, doing every piece in order.
inline WorkRunner callingThreadOnly()
{
    return WorkRunner{1, [](const BuildWork& work) { work.run(0, work.items, 0); }};
}
