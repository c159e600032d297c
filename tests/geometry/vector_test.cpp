/*
 * Pins the arithmetic of Vector and the degree conversion to exact values, since geometry built on
 * them compares doubles without a tolerance. The cases centre on what plain comparison does with
 * signed zeros, NaN and infinity, and on the rounding that follows from the value of PI and the
 * order of operations.
 */
#include "geometry/vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(VectorTest, ArithmeticBuildsNewPointsWithUnitWeight)
{
    const Vector sum = Vector(1, 2, 3) + Vector(4, 5, 6);
    EXPECT_EQ(sum, Vector(5, 7, 9));
    const Vector difference = Vector(1, 2, 3) - Vector(4, 5, 6);
    EXPECT_EQ(difference, Vector(-3, -3, -3));
    EXPECT_EQ(Vector(3, 4, 0).lengthSquared(), 25.0);
    EXPECT_EQ(Vector(3, 4, 0).length(), 5.0);
    EXPECT_EQ(Vector(), Vector(0, 0, 0));
}

TEST(VectorTest, EqualityIsExactAndIgnoresTheSignOfZero)
{
    EXPECT_TRUE(Vector(1, 2, 0) == Vector(1, 2, 0));
    EXPECT_FALSE(Vector(1, 2, 0) == Vector(1, 2, 0.000001));
    EXPECT_TRUE(Vector(1, 2, 0) != Vector(1, 2, 0.000001));
    EXPECT_TRUE(Vector(0.0, -0.0, 0.0) == Vector(-0.0, 0.0, -0.0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN equals nothing, itself included, so a vector holding one is not even equal to an
    // identical copy.
    EXPECT_FALSE(Vector(nan, 0, 0) == Vector(nan, 0, 0));
}

TEST(VectorTest, SettersChangeOneCoordinateAndReturnIt)
{
    Vector v(1, 2, 3);
    // The setter's result is the new value, not the previous one; the next check shows that the
    // other two coordinates stay as they were.
    EXPECT_EQ(v.setX(7.5), 7.5);
    EXPECT_EQ(v, Vector(7.5, 2, 3));
    EXPECT_EQ(v.setY(-1.0), -1.0);
    EXPECT_EQ(v, Vector(7.5, -1, 3));
}

struct CrossCase {
    Vector self;
    Vector other;
    bool expected;
};

// The sign tested is that of x1 * y2 - y1 * x2. A NaN result must give false, which a test written
// as "not less than 0" would get wrong.
TEST(VectorTest, CrossNonNegativeAcceptsCounterClockwiseAndCollinear)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const CrossCase cases[] = {
        {Vector(1, 0, 0), Vector(0, 1, 0), true},     // value 1
        {Vector(0, 1, 0), Vector(1, 0, 0), false},    // value -1
        {Vector(2, 0, 0), Vector(5, 0, 0), true},     // collinear, value 0
        {Vector(2, 0, 0), Vector(-5, 0, 0), true},    // opposite, still 0
        {Vector(1, 0, 0), Vector(nan, 1, 0), false},  // NaN never passes
        {Vector(1, 1, 0), Vector(inf, inf, 0), false} // inf - inf is NaN
    };
    for (const CrossCase& c : cases) {
        EXPECT_EQ(c.self.crossNonNegative(c.other), c.expected)
            << "(" << c.self.getX() << ", " << c.self.getY() << ") x (" << c.other.getX() << ", "
            << c.other.getY() << ")";
    }
}

TEST(VectorTest, DegToRadUsesTheTenDigitPi)
{
    EXPECT_EQ(PI, 3.141592654);
    // The shortened constant is about 4e-10 above M_PI, so exchanging one for the other would
    // change results that are compared exactly.
    EXPECT_NE(PI, M_PI);
    EXPECT_EQ(degToRad(180), 3.141592654);
    EXPECT_EQ(degToRad(90), 3.141592654 / 2);
    EXPECT_EQ(degToRad(0), 0.0);
    // The product is formed before the division.
    EXPECT_EQ(degToRad(37), (37 * 3.141592654) / 180.0);
}

} // namespace
