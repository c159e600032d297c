/*
 * Checks who owns the items in a GenArray, and when they are deleted. Tests hand over heap-made
 * Tracked items, whose constructor and destructor update two shared static counters, so a leak
 * shows in alive and a double delete in deleted. An item that was detached belongs to the test
 * again, which deletes it itself.
 */
#include "containers/gen_array.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace {

// Counts how often items are made and deleted, to see each deleted once.
struct Tracked {
    static int alive;
    static int deleted;
    explicit Tracked(int value) : value(value) { ++alive; }
    ~Tracked()
    {
        --alive;
        ++deleted;
    }
    int value;
};
int Tracked::alive = 0;
int Tracked::deleted = 0;

class GenArrayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static counters outlive a test, so each one starts from zero here.
        Tracked::alive = 0;
        Tracked::deleted = 0;
    }
};

TEST_F(GenArrayTest, NewArrayIsEmpty)
{
    GenArray<Tracked> array(10, 5);
    EXPECT_EQ(array.getLength(), 0);
    EXPECT_EQ(array.get(0), nullptr);
    EXPECT_EQ(array.get(-1), nullptr);
}

TEST_F(GenArrayTest, GrowsByTheFixedStepKeepingIndicesAndPointers)
{
    GenArray<Tracked> array(10, 5);
    std::vector<Tracked*> added;
    // Starting at 10 with a step of 5, the array is full at 10, 15 and 20 items, so the 21st add
    // needs a third growth.
    for (int i = 0; i < 21; ++i) {
        auto* item = new Tracked(i);
        added.push_back(item);
        EXPECT_EQ(array.add(item), i);
    }
    EXPECT_EQ(array.getLength(), 21);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(array.get(i), added[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(array.get(21), nullptr);
    EXPECT_EQ(array.get(20), added.back());
}

TEST_F(GenArrayTest, DetachEmptiesTheSlotAndLeavesTheItemAlive)
{
    GenArray<Tracked> array(10, 5);
    auto* first = new Tracked(1);
    array.add(first);
    array.add(new Tracked(2));
    array.detach(0);
    // With two items, -1 and 2 lie just outside the valid indices 0 and 1; both calls must change
    // nothing.
    array.detach(-1);
    array.detach(2);
    EXPECT_EQ(array.get(0), nullptr);
    EXPECT_EQ(array.getLength(), 2);
    EXPECT_EQ(Tracked::alive, 2);
    // Empty slots are not reused.
    EXPECT_EQ(array.add(new Tracked(3)), 2);
    delete first;
}

TEST_F(GenArrayTest, ClearDeletesEachRemainingItemOnceAndRestartsAtZero)
{
    GenArray<Tracked> array(10, 5);
    for (int i = 0; i < 12; ++i) {
        array.add(new Tracked(i));
    }
    Tracked* detached = array.get(3);
    array.detach(3);
    array.clear();
    // Of 12 items one was detached, so clear deletes 11 and leaves 1 alive.
    EXPECT_EQ(Tracked::deleted, 11);
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(array.getLength(), 0);
    EXPECT_EQ(array.get(0), nullptr);
    EXPECT_EQ(array.add(new Tracked(99)), 0);
    delete detached;
}

TEST_F(GenArrayTest, DestructionDeletesWhatIsLeftOnce)
{
    Tracked* detached = nullptr;
    {
        GenArray<Tracked> array(2, 1);
        for (int i = 0; i < 5; ++i) {
            array.add(new Tracked(i));
        }
        detached = array.get(1);
        array.detach(1);
    }
    EXPECT_EQ(Tracked::deleted, 4);
    EXPECT_EQ(Tracked::alive, 1);
    delete detached;
    {
        GenArray<Tracked> array(10, 5);
        array.add(new Tracked(7));
        array.clear();
        // Item 7 is already deleted by clear; zeroing the count inside the scope means only the
        // array's destructor can raise it again.
        Tracked::deleted = 0;
    }
    EXPECT_EQ(Tracked::deleted, 0);
}

TEST_F(GenArrayTest, ImpossibleCapacitiesFailWithOutOfMemory)
{
    EXPECT_THROW(GenArray<Tracked>(-1, 5), std::bad_alloc);
    GenArray<Tracked> stuck(0, 0);
    auto* item = new Tracked(1);
    // With no capacity and a step of 0 there is no room to gain. The failed add leaves the item
    // with the caller, who deletes it below.
    EXPECT_THROW(stuck.add(item), std::bad_alloc);
    delete item;
}

} // namespace
