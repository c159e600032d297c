
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/globals.h"
#include "app/program_world.h"
#include "tests/support/scripted_random.h"
#include "tests/support/world_fixture.h"
#include "world/poly.h"

namespace {

using testing_support::ScriptedRandom;

class ObstaclesTest : public testing_support::WorldTest {};

TEST_F(ObstaclesTest, RandRangeTakesOneDraw)
{
    ScriptedRandom random({17, 4});
    EXPECT_EQ(randRange(5, 5), 5);
    EXPECT_EQ(random.drawsMade(), 1u);
    EXPECT_EQ(randRange(3, 6), 3 + 4 % 4);
    EXPECT_EQ(random.drawsMade(), 2u);
}

TEST_F(ObstaclesTest, ZeroDrawsPutCornersTenDegreesApart)
{
    ScriptedRandom random({0, 0, 0});
    Poly triangle(3);
    const Vector centre(100, 50, 0);
    shapePolygon(&triangle, centre, 20.0);
    EXPECT_EQ(random.drawsMade(), 3u);
    for (int i = 0; i < 3; ++i) {
        const double theta = degToRad(10 * i);
        const Vector expected = centre + Vector(20.0 * std::cos(theta), 20.0 * std::sin(theta), 0);
        EXPECT_EQ(triangle.getVertex(i), expected) << "corner " << i;
    }
    // Spanning 20 degrees, the triangle does not contain its centre.
    triangle.computeBounds();
    EXPECT_FALSE(triangle.contains(centre));
}

TEST_F(ObstaclesTest, FirstCornerAngleDependsOnTheCornerCount)
{
    // A draw of 119 gives 119 degrees for a triangle (360 / 3 = 120) and
    // 119 % 60 = 59 degrees for a hexagon.
    for (const auto& [corners, expectedDegrees] : {std::pair{3, 119}, std::pair{6, 59}}) {
        ScriptedRandom random({119});
        Poly poly(corners);
        shapePolygon(&poly, Vector(), 1.0);
        const double theta = degToRad(expectedDegrees);
        EXPECT_EQ(poly.getVertex(0), Vector(1.0 * std::cos(theta), 1.0 * std::sin(theta), 0));
    }
}

TEST_F(ObstaclesTest, NoColumnFitsInANarrowRectangle)
{
    // Height 100: g is drawn from 10 to 25, so no column of 2g fits in 20.
    ScriptedRandom random({});
    generateObstacles(0, 0, 20, 100, 20);
    EXPECT_EQ(g_polys.getLength(), 0);
    EXPECT_EQ(random.drawsMade(), 3u);
}

TEST_F(ObstaclesTest, NothingIsDrawnWhenTheCountIsReached)
{
    ScriptedRandom random({});
    generateObstacles(-300, -150, 300, 150, 0);
    EXPECT_EQ(random.drawsMade(), 0u);
    EXPECT_EQ(g_polys.getLength(), 0);
}

TEST_F(ObstaclesTest, AnOddRemainderEndsOnePolygonOver)
{
    // All draws 0: g = lo = 10 on a height of 100, columns 20 wide.
    ScriptedRandom random({});
    generateObstacles(0, 0, 1000, 100, 5);
    EXPECT_EQ(g_polys.getLength(), 6);
}

TEST_F(ObstaclesTest, AFittingColumnResetsTheFailureCount)
{
    // Height 100 (g from 10 to 25), width 45. A column's draws: g, the bottom
    // polygon's corner count, start and two corners (a triangle), then the
    // companion's corner count, radius, start and two corners.
    const std::vector<int> fit = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const int tooWide = 15; // g = 25: 0 + 50 is not < 45
    std::vector<int> script = {tooWide, tooWide};
    script.insert(script.end(), fit.begin(), fit.end()); // column at x = 0..20
    script.push_back(tooWide);                           // 20 + 50 is not < 45
    script.push_back(tooWide);
    script.insert(script.end(), fit.begin(), fit.end()); // column at x = 20..40
    script.push_back(tooWide);
    script.push_back(tooWide);
    script.push_back(tooWide);
    ScriptedRandom random(script);
    generateObstacles(0, 0, 45, 100, 20);
    EXPECT_EQ(g_polys.getLength(), 4);
    EXPECT_EQ(random.drawsMade(), script.size());
    EXPECT_EQ(g_polys.get(2)->getMin().getX(), 20 + 10 + 10 * std::cos(degToRad(20)));
}

TEST_F(ObstaclesTest, ClearEmptiesTheList)
{
    clearObstacles();
    EXPECT_EQ(g_polys.getLength(), 0);
    generateObstacles(-312, -149, 312, 149, 20);
    EXPECT_GT(g_polys.getLength(), 0);
    clearObstacles();
    EXPECT_EQ(g_polys.getLength(), 0);
}

Vector circumcentre(const Vector& a, const Vector& b, const Vector& c)
{
    const double ax = a.getX(), ay = a.getY(), bx = b.getX(), by = b.getY();
    const double cx = c.getX(), cy = c.getY();
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    return Vector((a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d,
                  (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d, 0);
}

bool turnsLeftEverywhere(const Poly& poly)
{
    const int n = poly.getCount();
    for (int k = 0; k < n; ++k) {
        const Vector edge = poly.getVertex((k + 1) % n) - poly.getVertex(k);
        const Vector next = poly.getVertex((k + 2) % n) - poly.getVertex((k + 1) % n);
        if (edge.getX() * next.getY() - edge.getY() * next.getX() <= 0.0) {
            return false;
        }
    }
    return true;
}

// Every world the program makes on its drawing area (664 x 339 less the
// margin of 20): convex counter-clockwise polygons on their circles, bottom
// polygons below the x axis and companions above it, columns side by side
// from the left edge, each ending left of the right edge.
TEST_F(ObstaclesTest, ProgramWorldsKeepTheirLayout)
{
    const int minX = -312, minY = -149, maxX = 312, maxY = 149;
    constexpr double tolerance = 1e-6;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        seedRandom(seed);
        clearObstacles();
        generateObstacles(minX, minY, maxX, maxY, 20);
        const int count = g_polys.getLength();
        ASSERT_EQ(count % 2, 0);
        ASSERT_GE(count, 8);
        ASSERT_LE(count, 20);
        double columnLeft = minX;
        for (int i = 0; i < count; i += 2) {
            const Poly& bottom = *g_polys.get(i);
            const Poly& companion = *g_polys.get(i + 1);
            for (const Poly* poly : {&bottom, &companion}) {
                ASSERT_GE(poly->getCount(), 3);
                ASSERT_LE(poly->getCount(), 6);
                ASSERT_TRUE(turnsLeftEverywhere(*poly)) << "polygon " << (poly == &bottom ? i : i + 1);
            }
            const Vector centre = circumcentre(bottom.getVertex(0), bottom.getVertex(1), bottom.getVertex(2));
            const double g = centre.getY() - minY;
            EXPECT_NEAR(centre.getX() - g, columnLeft, tolerance) << "column " << i / 2;
            EXPECT_LT(columnLeft + 2 * g, maxX);
            EXPECT_LE(bottom.getMax().getY(), -1.0);
            const Vector companionCentre =
                circumcentre(companion.getVertex(0), companion.getVertex(1), companion.getVertex(2));
            EXPECT_NEAR(companionCentre.getX(), centre.getX(), tolerance);
            EXPECT_NEAR(companionCentre.getY(), g, tolerance);
            EXPECT_GE(companion.getMin().getY(), -tolerance);
            EXPECT_LE(companion.getMax().getY(), maxY);
            for (int k = 0; k < bottom.getCount(); ++k) {
                EXPECT_NEAR((bottom.getVertex(k) - centre).length(), g, tolerance);
            }
            columnLeft += 2 * g;
        }
    }
}

} // namespace
