// The percentage of the progress line: it moves within a phase, step by
// step, and reaches 100 only at the phase's end.
#include "tools/scene/progress.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgressTest, ThePercentMovesWithinAPhase)
{
    struct Case {
        long long done;
        long long total;
        int percent;
    };
    // A study's worlds and a build's corners come in the millions; the
    // figures are worked out by hand.
    const Case cases[] = {
        {0, 7, 0},        {1, 7, 14},        {2, 3, 66},         {1, 2, 50},
        {6, 7, 85},       {7, 7, 100},       {1, 100, 1},        {99, 100, 99},
        {1, 1000, 0},     {999, 1000, 99},   {12345, 20000, 61}, {9999999, 10000000, 99},
        {250000000000LL, 1000000000000LL, 25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scene::percentDone(c.done, c.total), c.percent) << c.done << " of " << c.total;
    }
}

} // namespace
