/*
 * Checks a polygon's bounds, its point and segment tests and its handling of bad corner indices.
 * Most cases share one square of side 10, whose corners are set before its bounds are computed;
 * tables of points and segments then pin down what counts as inside and as crossing. The edge
 * cases matter most here: points on the border, segments through corners or along sides, and NaN.
 */
#include "world/poly.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The square (0, 0), (10, 0), (10, 10), (0, 10).
class SquareTest : public ::testing::Test {
protected:
    SquareTest() : square(4)
    {
        square.setVertex(0, Vector(0, 0, 0));
        square.setVertex(1, Vector(10, 0, 0));
        square.setVertex(2, Vector(10, 10, 0));
        square.setVertex(3, Vector(0, 10, 0));
        square.computeBounds();
    }
    Poly square;
};

TEST_F(SquareTest, BoundsSpanTheCorners)
{
    EXPECT_EQ(square.getMin(), Vector(0, 0, 0));
    EXPECT_EQ(square.getMax(), Vector(10, 10, 0));
}

TEST_F(SquareTest, ContainsTheClosedPolygon)
{
    // The border belongs to the polygon, as (0, 5) and (10, 10) show. (15, 0) is on the bottom
    // side's line but past its end, and a NaN coordinate has to come out as outside.
    const struct {
        Vector p;
        bool inside;
    } cases[] = {
        {{5, 5, 0}, true},     {{0, 5, 0}, true},      {{10, 10, 0}, true},
        {{11, 5, 0}, false},   {{-0.001, 5, 0}, false}, {{15, 0, 0}, false},
        {{std::numeric_limits<double>::quiet_NaN(), 5, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(square.contains(c.p), c.inside) << c.p.getX() << ", " << c.p.getY();
    }
}

TEST_F(SquareTest, CrossesSegmentOnlyThroughASideItDoesNotEndOn)
{
    // Touching a side counts as crossing unless the segment has an end at one of that side's
    // corners. The diagonal from (0, 0) to (10, 10) has an end on all four sides, so it crosses
    // none.
    const struct {
        const char* what;
        Vector a, b;
        bool crosses;
    } cases[] = {
        {"straight through", {-5, 5, 0}, {15, 5, 0}, true},
        {"beside the box", {-5, -5, 0}, {-1, 20, 0}, false},
        {"the diagonal between two corners", {0, 0, 0}, {10, 10, 0}, false},
        {"wholly inside", {2, 2, 0}, {8, 8, 0}, false},
        {"from inside out", {5, 5, 0}, {20, 5, 0}, true},
        {"from a corner outward along a side's line", {10, 0, 0}, {20, 0, 0}, false},
        {"along the top side's line", {-5, 10, 0}, {15, 10, 0}, true},
        {"along the left side's line", {0, -5, 0}, {0, 15, 0}, true},
        {"touching the left side from outside", {-5, 5, 0}, {0, 5, 0}, true},
        {"through two corners", {-1, 11, 0}, {11, -1, 0}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(square.crossesSegment(c.a, c.b), c.crosses) << c.what;
        EXPECT_EQ(square.crossesSegment(c.b, c.a), c.crosses) << c.what << ", reversed";
    }
}

TEST(PolyTest, CornersOutsideTheRangeAreIgnoredOrDefault)
{
    Poly triangle(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(triangle.getVertex(i), Vector(0, 0, 0));
    }
    // Index 3 is one past the last corner. The loop below makes sure that neither write landed in
    // a real corner.
    triangle.setVertex(3, Vector(1, 1, 0));
    triangle.setVertex(-1, Vector(1, 1, 0));
    EXPECT_EQ(triangle.getVertex(3), Vector(0, 0, 0));
    EXPECT_EQ(triangle.getVertex(-1), Vector(0, 0, 0));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(triangle.getVertex(i), Vector(0, 0, 0));
    }
    EXPECT_EQ(triangle.getCount(), 3);
}

} // namespace
