// The exact orientation against cases whose answer is known by construction:
// collinear points at every scale, points one unit in the last place off a
// line, and the filtered evaluation held to the exact one where doubles
// cannot decide.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "geometry/orientation.h"

namespace {

struct Case {
    const char* what;
    Point2 a;
    Point2 b;
    Point2 c;
    int expected;
};

class OrientationCases : public ::testing::TestWithParam<Case> {};

TEST_P(OrientationCases, EveryOrderOfTheThreeAgrees)
{
    const Case& k = GetParam();
    // A cyclic turn keeps the sign, a swap flips it.
    EXPECT_EQ(orientation(k.a, k.b, k.c), k.expected) << k.what;
    EXPECT_EQ(orientation(k.b, k.c, k.a), k.expected) << k.what;
    EXPECT_EQ(orientation(k.c, k.a, k.b), k.expected) << k.what;
    EXPECT_EQ(orientation(k.b, k.a, k.c), -k.expected) << k.what;
    EXPECT_EQ(orientation(k.a, k.c, k.b), -k.expected) << k.what;
    EXPECT_EQ(exactOrientation(k.a, k.b, k.c), k.expected) << k.what;
}

const double ULP_AT_HALF = std::nextafter(0.5, 1.0) - 0.5;

INSTANTIATE_TEST_SUITE_P(
    KnownAnswers, OrientationCases,
    ::testing::Values(
        Case{"counter-clockwise unit triangle", {0, 0}, {1, 0}, {0, 1}, 1},
        Case{"clockwise unit triangle", {0, 0}, {0, 1}, {1, 0}, -1},
        Case{"three on the x axis", {-3, 0}, {1, 0}, {7, 0}, 0},
        Case{"two equal points", {2, 5}, {2, 5}, {9, -1}, 0},
        Case{"all three equal", {4, 4}, {4, 4}, {4, 4}, 0},
        Case{"a vertical wall 3,000,000 tall, its middle", {0, -1.5e6}, {0, 1.5e6}, {0, 0}, 0},
        Case{"one unit beside that wall's middle", {0, -1.5e6}, {0, 1.5e6}, {-1, 0}, 1},
        Case{"collinear at 1e100", {1e100, 1e100}, {2e100, 2e100}, {3e100, 3e100}, 0},
        Case{"collinear at 1e200, whose products overflow", {1e200, 1e200}, {2e200, 2e200}, {-3e200, -3e200}, 0},
        Case{"left of a line at 1e200", {-1e200, 0}, {1e200, 0}, {0, 1}, 1},
        Case{"collinear at 1e-200, whose products underflow", {1e-200, 1e-200}, {2e-200, 2e-200}, {5e-200, 5e-200}, 0},
        Case{"right of a line at 1e-200", {0, 0}, {1e-200, 1e-200}, {2e-200, 1e-200}, -1},
        Case{"subnormal points", {0, 0}, {4.9e-324, 0}, {0, 4.9e-324}, 1},
        Case{"one ulp above the diagonal at one half", {0, 0}, {1, 1}, {0.5, 0.5 + ULP_AT_HALF}, 1},
        Case{"one ulp below the diagonal at one half", {0, 0}, {1, 1}, {0.5, 0.5 - ULP_AT_HALF / 2}, -1},
        // Each on y = x exactly, though 0.1 + 0.2 != 0.3 in doubles.
        Case{"a line through 0.1 and 0.2, at 0.3", {0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3}, 0},
        Case{"longitude and latitude, a hundred-thousandth apart", {12.34567, 45.67891}, {12.34568, 45.67892},
             {12.34569, 45.67893}, exactOrientation({12.34567, 45.67891}, {12.34568, 45.67892},
                                                    {12.34569, 45.67893})}));

// Points near the diagonal, each a few ulps off it: where the plain formula
// gives wrong signs, the filter must hand over to exact arithmetic.
TEST(Orientation, AgreesWithExactArithmeticNearALine)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> steps(-8, 8);
    int undecidedByDoubles = 0;
    for (int i = 0; i < 20000; ++i) {
        double x = 0.5;
        double y = 0.5;
        for (int s = steps(random); s != 0; s += s > 0 ? -1 : 1) {
            x = std::nextafter(x, s > 0 ? 1.0 : 0.0);
        }
        for (int s = steps(random); s != 0; s += s > 0 ? -1 : 1) {
            y = std::nextafter(y, s > 0 ? 1.0 : 0.0);
        }
        const Point2 a{12, 12};
        const Point2 b{24, 24};
        const Point2 c{x, y};
        const double plain = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        const int exact = exactOrientation(a, b, c);
        if ((plain > 0) - (plain < 0) != exact) {
            ++undecidedByDoubles;
        }
        ASSERT_EQ(orientation(a, b, c), exact) << "at (" << x << ", " << y << ")";
    }
    // The table is worth its name only where doubles alone go wrong.
    EXPECT_GT(undecidedByDoubles, 0);
}

// Whole numbers, as on grid maps: collinear or a unit off a line (half of
// them off a line of slope near 1, where large products round the plain
// formula's sign away), with differences always exact and products exact
// only while they stay below 2^53.
TEST(Orientation, AgreesWithExactArithmeticOnWholeNumbers)
{
    std::mt19937_64 random(41);
    int inexactProducts = 0;
    int collinear = 0;
    int undecidedByDoubles = 0;
    for (const double size : {100.0, 0x1p26, 0x1p31}) {
        std::uniform_int_distribution<long long> coordinate(-static_cast<long long>(size), static_cast<long long>(size));
        std::uniform_int_distribution<int> multiple(-3, 3);
        std::uniform_int_distribution<int> offset(-1, 1);
        std::uniform_int_distribution<int> near(-1000, 1000);
        for (int i = 0; i < 20000; ++i) {
            const Point2 a{static_cast<double>(coordinate(random)), static_cast<double>(coordinate(random))};
            const double ux = static_cast<double>(coordinate(random));
            const double uy = i % 2 == 0 ? static_cast<double>(coordinate(random)) : ux + near(random);
            const int k = multiple(random);
            const Point2 b{a.x + ux, a.y + uy};
            const Point2 c{a.x + k * ux + offset(random), a.y + k * uy + offset(random)};
            const double left = (b.x - a.x) * (c.y - a.y);
            if (std::fma(b.x - a.x, c.y - a.y, -left) != 0.0) {
                ++inexactProducts;
            }
            const double plain = left - (b.y - a.y) * (c.x - a.x);
            const int exact = exactOrientation(a, b, c);
            collinear += exact == 0 ? 1 : 0;
            undecidedByDoubles += (plain > 0) - (plain < 0) != exact ? 1 : 0;
            ASSERT_EQ(orientation(a, b, c), exact) << "size " << size << ", case " << i;
        }
    }
    EXPECT_GT(inexactProducts, 1000);
    EXPECT_GT(collinear, 1000);
    EXPECT_GT(undecidedByDoubles, 0);
}

TEST(Orientation, AScaledOrTranslatedTripleKeepsItsSign)
{
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> coordinate(-1, 1);
    for (int i = 0; i < 2000; ++i) {
        const Point2 a{coordinate(random), coordinate(random)};
        const Point2 b{coordinate(random), coordinate(random)};
        // c on the line through a and b as nearly as doubles allow.
        const double t = coordinate(random);
        const Point2 c{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        const int sign = orientation(a, b, c);
        for (const int power : {-600, -40, 40, 300}) {
            const auto scaled = [power](const Point2& p) { return Point2{std::ldexp(p.x, power), std::ldexp(p.y, power)}; };
            ASSERT_EQ(orientation(scaled(a), scaled(b), scaled(c)), sign) << "scaled by 2^" << power;
        }
        // 1024 is a power of two far above the coordinates: adding it
        // rounds, so the translated triple is a triple of its own, held to
        // exact arithmetic.
        const auto moved = [](const Point2& p) { return Point2{p.x + 1024, p.y - 1024}; };
        ASSERT_EQ(orientation(moved(a), moved(b), moved(c)), exactOrientation(moved(a), moved(b), moved(c)));
    }
}

} // namespace
