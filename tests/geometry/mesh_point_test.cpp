// Orientation with crossings of two sides: decided on the exact crossing,
// where its rounded point would decide wrongly.
#include "geometry/mesh_point.h"

#include <gtest/gtest.h>

namespace {

TEST(MeshPointOrientation, DecidesOnTheExactCrossing)
{
    // The diagonal from (0, 0) to (3, 1) crosses x = 1 at y = 1/3 exactly,
    // which no double holds: the double nearest lies below it.
    const MeshPoint third = MeshPoint::crossingOf({0, 0}, {3, 1}, {1, -1}, {1, 2});
    const double below = 1.0 / 3.0;
    ASSERT_EQ(approximate(third).y, below);
    struct Case {
        const char* name;
        MeshPoint p;
        MeshPoint q;
        int expected;
    };
    const std::vector<Case> cases = {
        {"on the diagonal it lies on", MeshPoint::corner({0, 0}), MeshPoint::corner({3, 1}), 0},
        {"on the vertical it lies on", MeshPoint::corner({1, 5}), MeshPoint::corner({1, -7}), 0},
        {"above the horizontal through its rounded point", MeshPoint::corner({0, below}),
         MeshPoint::corner({2, below}), 1},
        {"below the horizontal at 0.34", MeshPoint::corner({2, 0.34}), MeshPoint::corner({0, 0.34}), 1},
        {"right of the diagonal pushed up", MeshPoint::corner({0, 1e-300}), MeshPoint::corner({3, 1 + 1e-300}), -1},
        {"on the line through another crossing of the same diagonal",
         MeshPoint::corner({0, 0}), MeshPoint::crossingOf({0, 0}, {3, 1}, {2, -1}, {2, 3}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(orientation(c.p, c.q, third), c.expected);
        EXPECT_EQ(orientation(c.q, third, c.p), c.expected);
        EXPECT_EQ(orientation(third, c.q, c.p), -c.expected);
    }
}

TEST(MeshPointOrientation, CornersAloneAsThePlainPredicate)
{
    const MeshPoint a = MeshPoint::corner({1e100, 1e100});
    const MeshPoint b = MeshPoint::corner({1e100 + 1e85, 1e100});
    EXPECT_EQ(orientation(a, b, MeshPoint::corner({1e100, 1e100 + 1e84})), 1);
    EXPECT_EQ(orientation(a, b, MeshPoint::corner({3e100, 1e100})), 0);
    EXPECT_EQ(orientation(a, b, MeshPoint::corner({1e100, 1e100 - 1e84})), -1);
}

} // namespace
