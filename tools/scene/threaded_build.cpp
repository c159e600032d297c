#include "tools/scene/threaded_build.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "graph/graph_builder.h"
#include "graph/node_numbering.h"
#include "tools/scene/first_failure.h"

#ifdef __GLIBC__
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#endif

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

#ifdef __GLIBC__

// The share of the address space left that a team's own memory may take
// under a limit of it, the threads' stacks and the allocator's arenas each:
// the rest is the work's.
constexpr long long TEAM_SHARE_OF_ROOM = 4;

// glibc gives each thread that allocates an arena of its own (up to eight a
// core) and reserves this much address space for each of an arena's heaps.
// The graph is made in them, so only each arena's last heap is partly lost.
constexpr long long ARENA_RESERVATION = 64LL << 20;

// What the process may still map under a limit of address space (ulimit
// -v), from the kernel's own count of what it holds; none without a limit.
std::optional<long long> addressSpaceLeft()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    statm >> pages;
    return static_cast<long long>(limit.rlim_cur) - pages * sysconf(_SC_PAGESIZE);
}

// The stack each thread of a team gets: OpenMP's threads take the default.
long long threadStackSize()
{
    pthread_attr_t defaults;
    std::size_t size = 0;
    if (pthread_getattr_default_np(&defaults) == 0) {
        pthread_attr_getstacksize(&defaults, &size);
        pthread_attr_destroy(&defaults);
    }
    return std::max(static_cast<long long>(size), static_cast<long long>(sysconf(_SC_PAGESIZE)));
}

// Under a limit of address space (ulimit -v) every thread's stack and every
// arena count in full, used or not, and arenas are never given back: a team
// of 15 made 15 arenas, nearly 1 GB, and a thread whose arena could not be
// made asked the system for each allocation on its own until the build ran
// out of memory, on every smaller team after it too. So the team's stacks
// and its arenas are each held to a share of the room left, the threads
// beyond the arenas sharing them. The cap must come before any thread
// allocates (a thread's first free makes its arena too), and holds from
// then on.
int fitTeamToAddressSpace(int wanted)
{
    const std::optional<long long> room = addressSpaceLeft();
    if (!room) {
        return wanted;
    }
    const long long share = std::max(0LL, *room) / TEAM_SHARE_OF_ROOM;
    const auto threads = static_cast<int>(std::clamp(share / threadStackSize(), 1LL, static_cast<long long>(wanted)));
    mallopt(M_ARENA_MAX, static_cast<int>(std::clamp(share / ARENA_RESERVATION, 1LL, static_cast<long long>(threads))));
    return threads;
}

#else

int fitTeamToAddressSpace(int wanted)
{
    return wanted;
}

#endif

} // namespace

int availableCores()
{
    return std::max(1, omp_get_num_procs());
}

namespace {

void buildOnTeam(const WorldView& world, GenArray<GraphNode>& nodes, int threads, Progress& progress)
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

int buildGraphOnThreads(const WorldView& world, GenArray<GraphNode>& nodes, int threads, Progress& progress)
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
            // OpenMP keeps a team's threads, stacks and all, for the next
            // one, and a team of one leaves them standing: they go now.
            omp_pause_resource_all(omp_pause_soft);
        }
    }
}

int startableThreads(int wanted)
{
    wanted = fitTeamToAddressSpace(wanted);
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
