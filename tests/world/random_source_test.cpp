// The program's own random sequence: glibc's numbers, written as the
// program's own code, from a state that nothing else in the process draws from.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/globals.h"
#include "app/program_world.h"
#include "tests/support/world_fixture.h"
#include "world/poly.h"

namespace {

class RandomSourceTest : public testing_support::WorldTest {};

// The corners of every polygon, in order.
std::vector<double> worldCorners()
{
    std::vector<double> corners;
    for (int i = 0; i < g_polys.getLength(); ++i) {
        for (int j = 0; j < g_polys.get(i)->getCount(); ++j) {
            corners.push_back(g_polys.get(i)->getVertex(j).getX());
            corners.push_back(g_polys.get(i)->getVertex(j).getY());
        }
    }
    return corners;
}

void makeProgramWorld()
{
    clearObstacles();
    generateObstacles(-312, -149, 312, 149, 20);
}

TEST_F(RandomSourceTest, ASeedGivesTheSequenceOfSrandAndRand)
{
    for (const unsigned seed : {0u, 1u, 7u, 127773u, 1766236800u, 2147483647u, 2147483648u, 4294967295u}) {
        std::srand(seed);
        std::vector<int> expected;
        for (int k = 0; k < 1000; ++k) {
            expected.push_back(std::rand());
        }
        seedRandom(seed);
        for (int k = 0; k < 1000; ++k) {
            ASSERT_EQ(drawRandom(), expected[static_cast<std::size_t>(k)]) << "seed " << seed << ", draw " << k;
        }
    }
}

TEST_F(RandomSourceTest, DrawsFromRandElsewhereLeaveTheWorldsAlone)
{
    seedRandom(5);
    makeProgramWorld();
    makeProgramWorld();
    const std::vector<double> second = worldCorners();

    // As when the font library draws a number while the dialog's text is
    // first drawn, between the first world and the press of "Check Tamrel".
    seedRandom(5);
    makeProgramWorld();
    std::srand(99);
    for (int k = 0; k < 3; ++k) {
        static_cast<void>(std::rand());
    }
    makeProgramWorld();
    EXPECT_EQ(worldCorners(), second);
}

} // namespace
