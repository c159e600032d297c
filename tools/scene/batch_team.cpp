/*
 * Worker threads claim batch numbers from a shared counter and make them in parallel, while the
 * calling thread takes the results strictly by number. One mutex guards the counters, flags and
 * the kept exception, and one condition variable wakes both sides: workers waiting for room and
 * the caller waiting for its next batch. The threads are joined before the Team they refer to goes
 * away.
 */
#include "tools/scene/batch_team.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace scene {
namespace {

// Batches a worker may make ahead of the one being handed on.
constexpr int AHEAD_PER_WORKER = 4;

} // namespace

int slotsFor(int workers)
{
    return AHEAD_PER_WORKER * workers;
}

namespace {

class Team {
public:
    Team(int batches, int workers, const std::function<void(int, int)>& make)
        : batches(batches), ahead(slotsFor(workers)), made(static_cast<std::size_t>(batches), false),
          make(make)
    {
    }

    // A worker's life: the next batch while there is one and room for it.
    void work()
    {
        for (;;) {
            std::unique_lock<std::mutex> hold(lock);
            // The window keeps two live batches from sharing a slot. With 3 workers ahead is 12;
            // while batch 5 is being taken, handed is 5 and batches up to 16 may start. Batch 17
            // would reuse slot 5, so it waits until handed is 6.
            changed.wait(hold, [this] { return stopped || next >= batches || next < handed + ahead; });
            if (stopped || next >= batches) {
                return;
            }
            // Claimed under the lock, so no two workers get the same batch; make then runs
            // unlocked, or the batches would go one at a time.
            const int batch = next++;
            hold.unlock();
            try {
                make(batch, batch % ahead);
            } catch (...) {
                // An exception leaving a thread's function would end the process, so the first is
                // kept for the caller and the other workers stop at their next claim.
                hold.lock();
                if (!failure) {
                    failure = std::current_exception();
                }
                stopped = true;
                changed.notify_all();
                return;
            }
            hold.lock();
            made[static_cast<std::size_t>(batch)] = true;
            changed.notify_all();
        }
    }

    // Waits until the batch is made; false when the work failed first.
    bool waitFor(int batch)
    {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return made[static_cast<std::size_t>(batch)] || failure; });
        // A failure wins even when this batch is already made.
        return !failure;
    }

    void handedOn(int batch)
    {
        const std::lock_guard<std::mutex> hold(lock);
        handed = batch + 1;
        changed.notify_all();
    }

    void stop()
    {
        const std::lock_guard<std::mutex> hold(lock);
        stopped = true;
        changed.notify_all();
    }

    void rethrowFailure()
    {
        // Read without the lock, so call it only after the workers are joined.
        if (failure) {
            std::rethrow_exception(failure);
        }
    }

private:
    const int batches;
    const int ahead;
    std::mutex lock;
    std::condition_variable changed;
    int next = 0;
    int handed = 0;
    bool stopped = false;
    // Neighbouring flags share a word in vector<bool>, so even different batches must be marked
    // under the lock.
    std::vector<bool> made;
    std::exception_ptr failure;
    const std::function<void(int, int)>& make;
};

} // namespace

void makeBatchesInOrder(int batches, int workers, const std::function<void(int batch, int slot)>& make,
                        const std::function<bool(int batch, int slot)>& take)
{
    Team team(batches, workers, make);
    std::vector<std::thread> threads;
    try {
        for (int k = 0; k < workers; ++k) {
            threads.emplace_back([&team] { team.work(); });
        }
    } catch (const std::system_error&) {
        // The system starts fewer threads than asked for: those work.
    }
    // Also the path for zero workers, where slotsFor() is 0 and the modulo below would divide by
    // zero.
    if (threads.empty()) {
        for (int batch = 0; batch < batches; ++batch) {
            make(batch, 0);
            if (!take(batch, 0)) {
                return;
            }
        }
        return;
    }
    try {
        for (int batch = 0; batch < batches && team.waitFor(batch); ++batch) {
            const bool goOn = take(batch, batch % slotsFor(workers));
            team.handedOn(batch);
            if (!goOn) {
                break;
            }
        }
    } catch (...) {
        // Destroying a thread that is still joinable terminates the process, so the workers are
        // stopped and joined before take's exception goes on.
        team.stop();
        for (std::thread& thread : threads) {
            thread.join();
        }
        throw;
    }
    // Wakes workers waiting for room, which would otherwise never return; one in the middle of a
    // batch finishes it first.
    team.stop();
    for (std::thread& thread : threads) {
        thread.join();
    }
    team.rethrowFailure();
}

} // namespace scene
