
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/program_graph.h"
#include "app/program_world.h"
#include "graph/graph_node.h"
#include "tests/support/world_fixture.h"
#include "world/poly.h"

namespace {

using testing_support::addPolygon;
using testing_support::numberNodes;

class LineOfSightTest : public testing_support::WorldTest {};

TEST_F(LineOfSightTest, StartAndGoalNeverSeeEachOther)
{
    numberNodes();
    EXPECT_TRUE(isBlocked(0, 1));
    addPolygon({{0, 100}, {10, 100}, {10, 110}});
    numberNodes();
    EXPECT_TRUE(isBlocked(0, 4));
}

TEST_F(LineOfSightTest, CornersOfOnePolygonAreBlockedFromEachOther)
{
    addPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    numberNodes();
    for (int a = 1; a <= 4; ++a) {
        for (int b = 1; b <= 4; ++b) {
            EXPECT_TRUE(isBlocked(a, b)) << a << " and " << b;
        }
    }
}

TEST_F(LineOfSightTest, AStartInsideOrOnAPolygonSeesNoneOfItsCorners)
{
    addPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    for (const Vector& start : {Vector(5, 5, 0), Vector(0, 5, 0), Vector(5, 0, 0)}) {
        g_start = start;
        numberNodes();
        for (int corner = 1; corner <= 4; ++corner) {
            EXPECT_TRUE(isBlocked(0, corner)) << start.getX() << "," << start.getY() << " to " << corner;
        }
    }
}

TEST_F(LineOfSightTest, ClearViewsAndViewsAcrossPolygons)
{
    addPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});     // nodes 1-4
    addPolygon({{20, 20}, {30, 20}, {30, 30}, {20, 30}}); // nodes 5-8
    g_start = Vector(-10, 5, 0);
    g_goal = Vector(40, 25, 0);
    numberNodes();
    // The start sees the square's near corners, not its far ones.
    EXPECT_FALSE(isBlocked(0, 1));
    EXPECT_FALSE(isBlocked(0, 4));
    EXPECT_TRUE(isBlocked(0, 2));
    // Corner (10, 10) sees corner (20, 20) and (20, 30).
    EXPECT_FALSE(isBlocked(3, 5));
    EXPECT_FALSE(isBlocked(3, 8));
    // (0, 0) to (30, 30) runs through the corner (10, 10) and the corner
    // (20, 20): touching counts as crossing.
    EXPECT_TRUE(isBlocked(1, 7));
    // The goal sees the second square's right side only.
    EXPECT_FALSE(isBlocked(6, 9));
    EXPECT_FALSE(isBlocked(7, 9));
    EXPECT_TRUE(isBlocked(5, 9));
}

TEST_F(LineOfSightTest, ASegmentThroughAnotherPolygonsCornerIsBlocked)
{
    addPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}); // nodes 1-4
    addPolygon({{20, 20}, {30, 20}, {25, 30}});       // nodes 5-7
    g_start = Vector(-5, -5, 0);
    numberNodes();
    // (-5, -5) to (20, 20) passes the square's corners (0, 0) and (10, 10).
    EXPECT_TRUE(isBlocked(0, 5));
    // So does the view from the start to the square's far corner.
    EXPECT_TRUE(isBlocked(0, 3));
    g_start = Vector(-5, 15, 0);
    // From above the square the same corner is in clear view.
    EXPECT_FALSE(isBlocked(0, 5));
}

TEST_F(LineOfSightTest, ACornerInsideAnotherPolygonIsHidden)
{
    addPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    addPolygon({{5, 5}, {20, 5}, {20, 20}}); // its corner (5, 5) lies in the square
    g_start = Vector(-10, 30, 0);
    numberNodes();
    // Node 5 is (5, 5): it sees no corner of the square (step 3 and 4).
    for (int corner = 1; corner <= 4; ++corner) {
        EXPECT_TRUE(isBlocked(corner, 5)) << corner;
    }
}

} // namespace
