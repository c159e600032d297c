#include "tools/scene/threaded_build.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "app/program_graph.h"
#include "app/program_world.h"
#include "graph/node_numbering.h"
#include "tools/scene/first_failure.h"

namespace scene {
namespace {

// Pieces are handed out a few at a time, about this many tasks a thread: the
// first rows of sight tests hold the most pairs, and small tasks keep every
// thread busy to the end.
constexpr int TASKS_PER_THREAD = 64;

// The nodes (polygon corners, the start and the goal) from which a team of
// every core builds and writes a world clearly faster than one thread: below
// it the whole takes a tenth of a second or less on one, and a team spends
// several times the processor time for a few milliseconds.
constexpr int NODES_WORTH_A_TEAM = 1000;

} // namespace

int availableCores()
{
    return std::max(1, omp_get_num_procs());
}

namespace {

void buildOnTeam(const World& world, GenArray<GraphNode>& nodes, int threads, Progress& progress)
{
    // The builder hands out its sight tests, then its linking.
    const char* const phases[] = {"testing lines of sight", "linking"};
    int shares = 0;
    buildGraph(world, nodes, WorkRunner{threads, [&](const BuildWork& work) {
                              const char* phase = phases[std::min(shares++, 1)];
                              const int perTask = std::max(1, work.items / (TASKS_PER_THREAD * threads));
                              std::atomic<int> done{0};
                              // The phase shows from its start, not from its first piece done.
                              progress.update(phase, 0, work.items);
                              FirstFailure failure;
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads)
                              for (int first = 0; first < work.items; first += perTask) {
                                  failure.run([&] {
                                      const int end = std::min(work.items, first + perTask);
                                      work.run(first, end, omp_get_thread_num());
                                      progress.update(phase, done += end - first, work.items);
                                  });
                              }
                              failure.rethrow();
                          }});
}

} // namespace

int buildGraphOnThreads(const World& world, GenArray<GraphNode>& nodes, int threads, Progress& progress)
{
    for (;; threads = std::max(1, threads / 2)) {
        try {
            buildOnTeam(world, nodes, threads, progress);
            return threads;
        } catch (const std::bad_alloc&) {
            // Each thread holds memory of its own (its stack, and an arena of
            // the allocator): under a limit of memory a smaller team may fit
            // where this one did not. The builder starts afresh each time.
            if (threads == 1) {
                throw;
            }
        }
    }
}

int startableThreads(int wanted)
{
    std::vector<std::thread> trial;
    std::mutex waiting;
    std::unique_lock<std::mutex> hold(waiting);
    try {
        while (static_cast<int>(trial.size()) + 1 < wanted) {
            // Each waits until all have started, so that they stand at once.
            trial.emplace_back([&waiting] { std::lock_guard<std::mutex> started(waiting); });
        }
    } catch (const std::system_error&) {
    }
    hold.unlock();
    for (std::thread& thread : trial) {
        thread.join();
    }
    const int started = static_cast<int>(trial.size()) + 1;
    // Where the system stopped the trial, the team would leave the work no
    // room for its memory: it takes half of what could start.
    return started == wanted ? wanted : std::max(1, started / 2);
}

int defaultThreads(const GenArray<Poly>& polys)
{
    int nodes = 0;
    forEachNode(polys, [&nodes](int, int) { ++nodes; });
    return nodes < NODES_WORTH_A_TEAM ? 1 : availableCores();
}

} // namespace scene
