#include "tools/scene/threaded_build.h"

#include <omp.h>

#include <algorithm>
#include <atomic>

#include "graph/graph_builder.h"
#include "graph/graph_node.h"
#include "tools/scene/first_failure.h"

namespace scene {
namespace {

// Pieces are handed out a few at a time, about this many tasks a thread: the
// first rows of sight tests hold the most pairs, and small tasks keep every
// thread busy to the end.
constexpr int TASKS_PER_THREAD = 64;

} // namespace

int availableCores()
{
    return std::max(1, omp_get_num_procs());
}

void buildGraphOnThreads(int threads, Progress& progress)
{
    buildGraph([threads, &progress](const BuildWork& work) {
        const int perTask = std::max(1, work.items / (TASKS_PER_THREAD * threads));
        std::atomic<long long> done{0};
        FirstFailure failure;
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads)
        for (int first = 0; first < work.items; first += perTask) {
            failure.run([&] {
                const long long steps = work.run(first, std::min(work.items, first + perTask));
                progress.update(work.phase, done += steps, work.steps);
            });
        }
        failure.rethrow();
    });
}

void clearGraphOnThreads(int threads)
{
#pragma omp parallel for schedule(dynamic, 64) num_threads(threads)
    for (int k = 0; k < g_nodes.getLength(); ++k) {
        GraphNode* node = g_nodes.get(k);
        g_nodes.detach(k);
        delete node;
    }
    g_nodes.clear();
}

} // namespace scene
