#include "library/work_threads.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tamrel {
namespace {

// About this many pieces a thread: the first rows of sight tests hold the
// most pairs, and small tasks keep every thread busy to the end.
constexpr int TASKS_PER_THREAD = 64;

// Runs worker(index) on `threads` threads, this one among them; the first
// exception is thrown here once all have ended.
void runTeam(int threads, const std::function<void(int)>& worker)
{
    std::exception_ptr failure;
    std::mutex failing;
    const auto guarded = [&](int index) {
        try {
            worker(index);
        } catch (...) {
            const std::lock_guard<std::mutex> hold(failing);
            if (!failure) {
                failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> team;
    try {
        for (int index = 1; index < threads; ++index) {
            team.emplace_back(guarded, index);
        }
    } catch (const std::system_error&) {
        // The system starts fewer threads: the pieces are shared among those.
    }
    guarded(0);
    for (std::thread& thread : team) {
        thread.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace

int defaultThreadCount()
{
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

WorkRunner workThreads(int threads)
{
    return WorkRunner{threads, [threads](const BuildWork& work) {
                          const int perTask = std::max(1, work.items / (TASKS_PER_THREAD * threads));
                          std::atomic<int> next{0};
                          runTeam(threads, [&](int worker) {
                              for (int first = next.fetch_add(perTask); first < work.items;
                                   first = next.fetch_add(perTask)) {
                                  work.run(first, std::min(work.items, first + perTask), worker);
                              }
                          });
                      }};
}

void forEachOnThreads(int count, int threads, const std::function<void(int)>& task)
{
    const int team = std::max(1, std::min(count, threads > 0 ? threads : defaultThreadCount()));
    std::atomic<int> next{0};
    runTeam(team, [&](int) {
        for (int k = next++; k < count; k = next++) {
            task(k);
        }
    });
}

} // namespace tamrel
