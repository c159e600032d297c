// The team that makes a study's batches on threads: a batch's slot is never
// made again while the batch is still to be handed on, however far the
// workers run ahead, through many full cycles of the slots.
#include "tools/scene/batch_team.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

TEST(BatchTeamTest, NoSlotIsMadeAgainBeforeItsBatchIsHandedOn)
{
    for (const int workers : {2, 3, 8}) {
        const int slots = scene::slotsFor(workers);
        const int batches = 50 * slots;
        std::mutex lock;
        std::condition_variable madeOne;
        int made = 0;
        int handed = 0;
        // What each slot holds: the batch made into it last.
        std::vector<int> slotHolds(static_cast<std::size_t>(slots), -1);
        std::vector<int> handedOn;
        std::vector<int> madeTooEarly;
        const auto make = [&](int batch, int slot) {
            const std::lock_guard<std::mutex> hold(lock);
            // The batch that had this slot before must be handed on already.
            if (batch - slots >= handed) {
                madeTooEarly.push_back(batch);
            }
            slotHolds[static_cast<std::size_t>(slot)] = batch;
            ++made;
            madeOne.notify_all();
        };
        // Each batch is handed on only once the workers have made every batch
        // they may make ahead of it, so that they are as far ahead as they go.
        const auto take = [&](int batch, int slot) {
            std::unique_lock<std::mutex> hold(lock);
            madeOne.wait(hold, [&] { return made >= std::min(batches, batch + slots); });
            handedOn.push_back(slotHolds[static_cast<std::size_t>(slot)]);
            handed = batch + 1;
            return true;
        };
        scene::makeBatchesInOrder(batches, workers, make, take);
        EXPECT_EQ(madeTooEarly, std::vector<int>()) << workers << " workers";
        std::vector<int> inOrder(static_cast<std::size_t>(batches));
        for (int batch = 0; batch < batches; ++batch) {
            inOrder[static_cast<std::size_t>(batch)] = batch;
        }
        EXPECT_EQ(handedOn, inOrder) << workers << " workers";
    }
}

} // namespace
