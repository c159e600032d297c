/*
 * Checks segmentsIntersect and lineIntersection against points worked out by hand. A table of
 * segment pairs feeds one parameterised test, which asks each question again with the segments
 * swapped and with their ends reversed. The later tests look at the point handed back: it is
 * written even when the answer is false, it becomes minus infinity or NaN where the slopes are
 * equal, and in one vertical case it must equal the slope-intercept formula exactly.
 */
#include "geometry/intersection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

struct SegmentCase {
    const char* name;
    Vector a1, a2, b1, b2;
    bool crosses;
    // Whether the answer is the same with the two segments swapped.
    bool symmetric;
};

// Touching counts as crossing, at ends and at T-junctions. The margin rows fix how far past an end
// is still accepted: for a segment ending at 1, a line at 1.00005 crosses and one at 1.0002 does
// not. Collinear segments that share the stretch from 1 to 2 still answer false, since equal
// slopes give no single crossing point.
const SegmentCase kCases[] = {
    {"crossing diagonals", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, true, true},
    {"meeting only at an end", {0, 0, 0}, {1, 1, 0}, {0, 2, 0}, {2, 0, 0}, true, true},
    {"T-junction", {0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {2, 5, 0}, true, true},
    {"vertical across horizontal", {1, -1, 0}, {1, 1, 0}, {0, 0, 0}, {2, 0, 0}, true, true},
    {"vertical beyond the end", {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {2, 1, 0}, false, true},
    {"vertical within the margin", {0, 0, 0}, {1, 0, 0}, {1.00005, -1, 0}, {1.00005, 1, 0}, true, true},
    {"vertical past the margin", {0, 0, 0}, {1, 0, 0}, {1.0002, -1, 0}, {1.0002, 1, 0}, false, true},
    {"horizontal within the margin", {0, 0, 0}, {0, 1, 0}, {-1, 1.00005, 0}, {1, 1.00005, 0}, true, true},
    {"horizontal past the margin", {0, 0, 0}, {0, 1, 0}, {-1, 1.0002, 0}, {1, 1.0002, 0}, false, true},
    {"parallel", {0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}, false, true},
    {"overlapping collinear", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false, true},
    {"lines cross outside the second box", {0, 0, 0}, {2, 2, 0}, {3, 0, 0}, {5, -2, 0}, false, true},
    {"two vertical segments", {0, 0, 0}, {0, 2, 0}, {1, 0, 0}, {1, 2, 0}, false, true},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SegmentCase; a failing row is then printed by name instead of as raw bytes.
void PrintTo(const SegmentCase& c, std::ostream* os)
{
    *os << c.name;
}

class SegmentsIntersectTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentsIntersectTest, AnswersInBothOrders)
{
    const SegmentCase& c = GetParam();
    Vector crossing;
    EXPECT_EQ(segmentsIntersect(c.a1, c.a2, c.b1, c.b2, crossing), c.crosses);
    if (c.symmetric) {
        EXPECT_EQ(segmentsIntersect(c.b1, c.b2, c.a1, c.a2, crossing), c.crosses) << "swapped";
        // Reversing changes which end is the first point, and a vertical line is placed through
        // its first point, so the answer must not depend on that choice.
        EXPECT_EQ(segmentsIntersect(c.a2, c.a1, c.b2, c.b1, crossing), c.crosses) << "reversed";
    }
}

// Test names may hold only letters, digits and underscores, so "T-junction" becomes "T_junction".
// Two rows whose names differ in punctuation alone would collide.
INSTANTIATE_TEST_SUITE_P(Cases, SegmentsIntersectTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // char values.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

TEST(SegmentsIntersectOutArgument, ReceivesTheLinesCrossingWhateverTheAnswer)
{
    // The start value of 9 in all three coordinates shows that z is overwritten too, as the
    // comparison below includes it.
    Vector crossing(9, 9, 9);
    EXPECT_TRUE(segmentsIntersect({0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, crossing));
    EXPECT_EQ(crossing, Vector(1, 1, 0));

    EXPECT_TRUE(segmentsIntersect({0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {2, 5, 0}, crossing));
    EXPECT_EQ(crossing, Vector(2, 0, 0));

    EXPECT_TRUE(segmentsIntersect({1, -1, 0}, {1, 1, 0}, {0, 0, 0}, {2, 0, 0}, crossing));
    // The steep slope that stands in for a vertical line puts x about 1e-10 beyond 1 at y = 0,
    // hence a tolerance for x while y is exact.
    EXPECT_NEAR(crossing.getX(), 1.0, CROSSING_TOLERANCE);
    EXPECT_EQ(crossing.getY(), 0.0);

    // The lines y = x and y = 3 - x meet at (1.5, 1.5), which is within the first segment but left
    // of the second, whose x runs from 3 to 5.
    EXPECT_FALSE(segmentsIntersect({0, 0, 0}, {2, 2, 0}, {3, 0, 0}, {5, -2, 0}, crossing));
    EXPECT_EQ(crossing, Vector(1.5, 1.5, 0));
}

TEST(SegmentsIntersectOutArgument, ParallelGivesMinusInfinityAndCollinearNaN)
{
    Vector crossing;
    // Both slopes are 0, so the inverse determinant is infinite; intercepts 0 and 1 give x = -1 *
    // infinity.
    EXPECT_FALSE(segmentsIntersect({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}, crossing));
    EXPECT_TRUE(std::isinf(crossing.getX()));
    EXPECT_LT(crossing.getX(), 0.0);

    // With equal intercepts the numerators are 0 as well, and 0 * infinity is NaN.
    EXPECT_FALSE(segmentsIntersect({0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, crossing));
    EXPECT_TRUE(std::isnan(crossing.getX()));
    EXPECT_TRUE(std::isnan(crossing.getY()));
}

TEST(LineIntersectionTest, LinesThroughOneFirstPointMeetThere)
{
    const Vector shared(3, -2, 0);
    const Vector crossing = lineIntersection(shared, {7, 5, 0}, shared, {-1, 4, 0});
    EXPECT_NEAR(crossing.getX(), 3.0, 1e-12);
    EXPECT_NEAR(crossing.getY(), -2.0, 1e-12);
}

TEST(LineIntersectionTest, FollowsTheSlopeInterceptArithmetic)
{
    // The vertical line is read as slope 1e10 through its first point.
    const Vector crossing = lineIntersection({1, -1, 0}, {1, 1, 0}, {0, 0.5, 0}, {2, 0.5, 0});
    // Repeats the arithmetic step by step, because exact equality holds only if the operations
    // keep this order. Here x comes to about 1.00000000015 rather than 1, and y to 0.5.
    const double m1 = VERTICAL_SLOPE;
    const double b1 = -1 - m1 * 1;
    const double b2 = 0.5;
    const double inv = 1 / ((m1 * -1.0) - (0.0 * -1.0));
    EXPECT_EQ(crossing.getX(), ((-1.0 * b2) - (-1.0 * b1)) * inv);
    EXPECT_EQ(crossing.getY(), ((0.0 * b1) - (m1 * b2)) * inv);
}

} // namespace
