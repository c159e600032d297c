// The free-space engine on small worlds whose shortest lengths are worked
// out by hand, and its refusals.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "free_space/region.h"
#include "free_space/directions.h"
#include "free_space/shortest_path.h"
#include "free_space/tangent_cone.h"
#include "valid_path_check.h"

namespace {

using free_space::ObstacleRings;
using free_space::Ring;

// The returned callable runs tasks 0 to count - 1 in order on the calling thread, so a graph built
// with it involves no threads and a failing test repeats the same way. It captures nothing, so it
// may outlive this call; a count of zero runs no task.
free_space::ForEachItem oneThread()
{
    return [](int count, const std::function<void(int)>& task) {
        for (int k = 0; k < count; ++k) {
            task(k);
        }
    };
}

// Counter-clockwise when x0 < x1 and y0 < y1, with no closing repeat of the first corner.
Ring box(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The length of the shortest path, or none; nullopt too for an end refused.
struct Solved {
    // Read this before `length`: a refused end leaves `length` empty too, so an empty length means
    // "no path" only while this is false.
    bool refused = false;
    std::optional<double> length;
    std::vector<Point2> points;
};

// Builds the region and its graph afresh for each call, then places both ends in that same region
// before searching. An exception from a bad ring is not caught here and reaches the calling test.
Solved solve(const std::vector<ObstacleRings>& obstacles, const std::optional<Ring>& boundary, Point2 start,
             Point2 goal)
{
    const free_space::Region region(obstacles, boundary);
    const free_space::TangentGraph graph(region, oneThread());
    const free_space::Place from = free_space::placeAt(region, start);
    const free_space::Place to = free_space::placeAt(region, goal);
    Solved solved;
    // An end with no free sector has no direction in which a path could leave it, so the search is
    // skipped and the answer is marked refused rather than pathless.
    if (from.sectors.empty() || to.sectors.empty()) {
        solved.refused = true;
        return solved;
    }
    if (const auto path = free_space::shortestPathBetween(region, graph, from, to)) {
        solved.length = path->length;
        solved.points = path->points;
    }
    return solved;
}

// Keeps the order of the rings, so a ring's index in the list is also its obstacle index. The
// refusal test relies on this when it expects obstacle 1 for the second ring.
std::vector<ObstacleRings> plain(const std::vector<Ring>& rings)
{
    std::vector<ObstacleRings> obstacles;
    for (const Ring& ring : rings) {
        obstacles.push_back(ObstacleRings{ring, {}});
    }
    return obstacles;
}

// Whole numbers below a bound, the same from every seed on every machine.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : state(seed) {}
    int operator()(int below)
    {
        // A linear congruential step whose unsigned overflow wraps modulo 2^64 by definition,
        // which keeps the sequence the same everywhere. Its low bits repeat with short periods, so
        // the next line drops 33 of them; the 31 bits left always fit an int. `below` must be
        // positive, since zero would divide by zero.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(below));
    }

private:
    std::uint64_t state;
};

const double ROOT2 = std::sqrt(2.0);
// A length cannot be negative, and the value is only copied, not computed, so comparing it with ==
// is exact.
const double NONE = -1;

struct Case {
    const char* name;
    std::vector<ObstacleRings> obstacles;
    std::optional<Ring> boundary;
    Point2 start;
    Point2 goal;
    // NONE: no path.
    double length;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    // The straight line would run 3 units up the shared side x = 1. The path must go (1, -1), (0,
    // 0), (0, 1), (1, 2) instead: ROOT2 + 1 + ROOT2, about 3.83.
    all.push_back({"two squares sharing a side: not along it", plain({box(0, 0, 1, 1), box(1, 0, 2, 1)}), {}, {1, -1},
                   {1, 2}, 1 + 2 * ROOT2});
    all.push_back({"two squares side by side: round them", plain({box(0, 0, 1, 1), box(1, 0, 2, 1)}), {}, {-0.5, 0.5},
                   {2.5, 0.5}, 2 * std::sqrt(0.5 * 0.5 + 0.5 * 0.5) + 2});
    all.push_back({"a 2 x 1 rectangle: the same", plain({box(0, 0, 2, 1)}), {}, {-0.5, 0.5}, {2.5, 0.5},
                   2 * std::sqrt(0.5) + 2});
    // The outlines cross where neither has a corner. From (-6, 5.2) the way to the square's corner
    // (0, 10) passes the bar's end x = -5 at height 6, above its top at 5.1, so the bar adds no
    // turn.
    all.push_back({"a square and a crossing bar: no straight path through",
                   plain({box(0, 0, 10, 10), box(-5, 4.9, 15, 5.1)}), {}, {-6, 5.2}, {16, 5.2},
                   std::hypot(6, 4.8) + 10 + std::hypot(6, 4.8)});
    // The ends lie level with the middle of the wall, 1,500,000 from its nearest corners. A search
    // that looked only at corners near the straight line would find nothing to turn at and no way
    // round.
    all.push_back({"a tall wall blocks at its middle", plain({box(0, -1500000, 1, 1500000)}), {}, {-1, 0}, {2, 0},
                   2 * std::hypot(1, 1500000) + 1});
    all.push_back({"corners meeting: the pinch blocks", plain({box(0, 0, 1, 1), box(1, 1, 2, 2)}),
                   box(0, 0, 2, 2), {1.5, 0.5}, {0.5, 1.5}, NONE});
    all.push_back({"an end at a pinch leaves by one sector", plain({box(0, 0, 1, 1), box(1, 1, 2, 2)}), {}, {1, 1},
                   {2, 0}, ROOT2});
    all.push_back({"an end at a pinch leaves by the other", plain({box(0, 0, 1, 1), box(1, 1, 2, 2)}), {}, {1, 1},
                   {0, 2}, ROOT2});
    // Passing through the touching point (1, 1) would give 2 * ROOT2, about 2.83. Going round
    // either square along its sides takes 2 + 2 = 4.
    all.push_back({"no straight line through a pinch", plain({box(0, 0, 1, 1), box(1, 1, 2, 2)}), {}, {2, 0},
                   {0, 2}, 4});
    // The triangle's corner (1, 1) falls in the middle of the rectangle's top side, where the
    // rectangle has no corner of its own, yet the touch has to close the way just as two meeting
    // corners do.
    all.push_back({"a corner on another's side", plain({box(0, 0, 2, 1), {{1, 1}, {2, 2}, {0, 2}}}), box(0, 0, 2, 2), {0.5, 1.2},
                   {1.5, 1.2}, NONE});
    all.push_back({"inside a hole", {ObstacleRings{box(0, 0, 10, 10), {box(2, 2, 8, 8)}}}, {}, {3, 3}, {7, 7},
                   4 * ROOT2});
    all.push_back({"from a hole to outside: none", {ObstacleRings{box(0, 0, 10, 10), {box(2, 2, 8, 8)}}}, {}, {3, 3},
                   {11, 11}, NONE});
    all.push_back({"a hole that opens", {ObstacleRings{{{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 8}, {8, 8}, {8, 2},
                                                        {2, 2}, {2, 8}, {4, 8}, {4, 10}, {0, 10}},
                                                       {}}},
                   {}, {5, 5}, {5, 11}, 6});
    all.push_back({"an obstacle in another's hole", {ObstacleRings{box(0, 0, 10, 10), {box(2, 2, 8, 8)}},
                                                      ObstacleRings{box(4, 4, 6, 6), {}}},
                   {}, {3, 5}, {7, 5}, 2 * std::hypot(1, 1) + 2});
    all.push_back({"ends on the boundary", {}, box(0, 0, 4, 4), {0, 0}, {4, 4}, 4 * ROOT2});
    // The wall stands on the boundary's bottom side, so there is no way beneath it even though
    // both ends lie on that side. The path climbs to (1, 3), crosses to (2, 3) and comes down to
    // (4, 0).
    all.push_back({"along the boundary round a wall", plain({box(1, 0, 2, 3)}), box(0, 0, 4, 4), {0, 0}, {4, 0},
                   std::hypot(1, 3) + 1 + std::hypot(2, 3)});
    all.push_back({"an L round its inner corner", plain({{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}}), {},
                   {3, 2}, {2, 3}, ROOT2});
    // Out over the left arm: (1.5, 2), (1, 3), (0, 3), (0, 0), (1.5, -1), about 6.92 in all. The
    // right arm gives the same length by symmetry, so only the length can be checked, not the
    // corners.
    all.push_back({"a U from inside out", plain({{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}}), {},
                   {1.5, 2}, {1.5, -1}, std::hypot(0.5, 1) + 1 + 3 + std::hypot(1.5, 1)});
    all.push_back({"collinear corners on a wall", plain({{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {0, 1}}}), {}, {-1, -1},
                   {4, -1}, 5});
    all.push_back({"a wall of two pieces, a gap of zero", plain({box(0, -10, 1, 0), box(0, 0, 1, 10)}),
                   box(-5, -10, 5, 10), {-1, 0}, {2, 0}, NONE});
    // The gap is the smallest positive double, about 4.9e-324, and yet it is open. Together with
    // the case before it, this pins the rule that touching blocks and any positive gap passes; a
    // tolerance anywhere in the engine would break one of the two.
    all.push_back({"a wall of two pieces, a gap of one ulp",
                   plain({box(0, -10, 1, 0), box(0, std::nextafter(0.0, 1.0), 1, 10)}), box(-5, -10, 5, 10), {-1, 0},
                   {2, 0}, 3});
    all.push_back({"a gap of one ulp", plain({box(0, 0, 1, 1), box(std::nextafter(1.0, 2.0), 0, 2, 1)}), {}, {1, -1},
                   {1, 2}, 3});
    all.push_back({"a unit square far out", plain({box(1e8, 1e8, 1e8 + 1, 1e8 + 1)}), {}, {1e8 - 1, 1e8 + 0.5},
                   {1e8 + 2, 1e8 + 0.5}, 2 * std::hypot(1, 0.5) + 1});
    all.push_back({"a longitude-latitude box", plain({box(2.35, 48.85, 2.36, 48.86)}), {}, {2.34, 48.855},
                   {2.37, 48.855},
                   std::hypot(2.35 - 2.34, 48.86 - 48.855) + (2.36 - 2.35) + std::hypot(2.37 - 2.36, 48.86 - 48.855)});
    // hypot(1, 1e9) rounds to 1e9 itself, as the true excess of 5e-10 is below the spacing of
    // doubles there. The expected length is therefore 2000000001.
    all.push_back({"a wall at 1e9", plain({box(1e9, -1e9, 1e9 + 1, 1e9)}), {}, {1e9 - 1, 0}, {1e9 + 2, 0},
                   2 * std::hypot(1, 1e9) + 1});
    return all;
}

TEST(FreeSpace, ShortestLengthsWorkedOutByHand)
{
    for (Case c : cases()) {
        SCOPED_TRACE(c.name);
        const Solved solved = solve(c.obstacles, c.boundary, c.start, c.goal);
        // Keeps a refused end from passing as a case that expects NONE, since both leave the
        // length empty.
        ASSERT_FALSE(solved.refused);
        if (c.length == NONE) {
            EXPECT_FALSE(solved.length);
        } else {
            ASSERT_TRUE(solved.length);
            // The allowance grows with the start's x as well as the length, because coordinates
            // far out are themselves rounded more coarsely. For the unit square at 1e8 it is about
            // 1e-4, while for the first case it is about 5e-12.
            EXPECT_NEAR(*solved.length, c.length, 1e-12 * std::max(1.0, std::fabs(c.start.x) + c.length));
        }
    }
}

} // namespace

namespace {

// A world scaled by a power of two and translated by an offset its
// coordinates keep exactly gives the same path, scaled and translated, to
// the bit.
TEST(FreeSpace, ScaledAndTranslatedWorldsGiveThePathToTheBit)
{
    // Each coordinate is a multiple of a quarter, so the changes below move the world without
    // rounding. A corner such as 2.1 would round differently after a translation and the
    // comparison to the bit would fail.
    const std::vector<ObstacleRings> base{
        ObstacleRings{{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}, {}},
        ObstacleRings{box(2, 2, 3, 5), {box(2.25, 2.25, 2.75, 2.75)}},
        ObstacleRings{{{5, 0}, {7, 1}, {5, 2}}, {}},
    };
    const Point2 start{-1, 3};
    const Point2 goal{8, 1.5};
    const Solved reference = solve(base, std::nullopt, start, goal);
    ASSERT_TRUE(reference.length);
    // More than the two ends, so the path turns at least once; otherwise the comparison of points
    // would only compare the ends with themselves.
    ASSERT_GT(reference.points.size(), 2u);
    struct Change {
        double scale;
        double dx;
        double dy;
    };
    for (const Change change : {Change{0x1p-30, 0, 0}, Change{0x1p40, 0, 0}, Change{1, 1024, -4096},
                                Change{0x1p20, 0x1p30, 0x1p31}}) {
        const auto moved = [&](const Point2& p) { return Point2{p.x * change.scale + change.dx, p.y * change.scale + change.dy}; };
        std::vector<ObstacleRings> world;
        for (const ObstacleRings& obstacle : base) {
            ObstacleRings made;
            for (const Point2& p : obstacle.outline) {
                made.outline.push_back(moved(p));
            }
            for (const Ring& hole : obstacle.holes) {
                made.holes.emplace_back();
                for (const Point2& p : hole) {
                    made.holes.back().push_back(moved(p));
                }
            }
            world.push_back(made);
        }
        const Solved solved = solve(world, std::nullopt, moved(start), moved(goal));
        SCOPED_TRACE(change.scale);
        ASSERT_TRUE(solved.length);
        ASSERT_EQ(solved.points.size(), reference.points.size());
        for (std::size_t k = 0; k < solved.points.size(); ++k) {
            EXPECT_EQ(solved.points[k], moved(reference.points[k])) << "point " << k;
        }
        // A power-of-two scale changes only exponents, so the length scales exactly; a pure
        // translation leaves every coordinate difference as it was. The last change does both and
        // matches neither branch, so it is held to the points alone.
        if (change.dx == 0 && change.dy == 0) {
            EXPECT_EQ(*solved.length, *reference.length * change.scale);
        } else if (change.scale == 1) {
            EXPECT_EQ(*solved.length, *reference.length);
        }
    }
}

struct BadRing {
    const char* what;
    std::vector<ObstacleRings> obstacles;
    std::optional<Ring> boundary;
    // Both indices empty stand for the boundary; an obstacle without a hole stands for its
    // outline. Indices count from 0, and `hole` counts within its obstacle.
    std::optional<std::size_t> obstacle;
    std::optional<std::size_t> hole;
    const char* problem;
};

TEST(FreeSpace, RingsThatAreNotSimpleWithAreaAreRefusedByPlace)
{
    const double nan = std::nan("");
    // Sides count from 0: the bow tie's side 1, (2, 0) to (0, 2), meets side 3, (2, 2) to (0, 0),
    // at (1, 1). Its signed area is zero too, yet the crossing must be what is named, while the
    // three corners on one line must be reported as having no area.
    const std::vector<BadRing> cases{
        {"a bow tie", plain({box(0, 0, 1, 1), {{0, 0}, {2, 0}, {0, 2}, {2, 2}}}), {}, 1, {},
         "it crosses or touches itself: sides 1 and 3 meet"},
        {"a corner touching a side", plain({{{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}}), {}, 0, {},
         "it crosses or touches itself"},
        {"a side doubling back", plain({{{0, 0}, {4, 0}, {2, 0}, {2, 3}}}), {}, 0, {}, "crosses or touches itself"},
        {"overlapping collinear sides", plain({{{0, 0}, {3, 0}, {3, 1}, {2, 0.5}, {1, 0}, {1, -1}}}), {}, 0, {},
         "crosses or touches itself"},
        {"two distinct corners after repeats", plain({{{0, 0}, {0, 0}, {1, 1}, {1, 1}, {0, 0}}}), {}, 0, {},
         "it has 2 distinct corners: a ring needs at least 3"},
        {"all on a line, no fold", plain({{{0, 0}, {1, 1}, {3, 3}}}), {}, 0, {}, "it has no area"},
        {"a corner not finite", plain({{{0, 0}, {1, 0}, {nan, 1}}}), {}, 0, {}, "corner 2 (nan, 1) is not finite"},
        {"a bad hole", {ObstacleRings{box(0, 0, 9, 9), {box(1, 1, 2, 2), box(3, 3, 4, 4), {{5, 5}, {6, 5}}}}}, {}, 0,
         2, "it has 2 distinct corners"},
        {"a bad boundary", plain({box(0, 0, 1, 1)}), Ring{{0, 0}, {5, 0}, {0, 5}, {5, 5}}, {}, {},
         "it crosses or touches itself"},
    };
    for (const BadRing& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const free_space::Region region(c.obstacles, c.boundary);
            // Reached only when the constructor does not throw. An exception of another type is
            // not caught here and fails the test by itself.
            ADD_FAILURE() << "taken";
        } catch (const free_space::RingRefused& refused) {
            EXPECT_EQ(refused.obstacle, c.obstacle);
            EXPECT_EQ(refused.hole, c.hole);
            EXPECT_NE(refused.problem.find(c.problem), std::string::npos) << refused.problem;
        }
    }
    // Either winding, a closing repeat and corners repeated one after the
    // other are taken.
    EXPECT_NO_THROW(free_space::Region(plain({{{0, 0}, {0, 1}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}}), std::nullopt));
}

// Ends where no path can start: inside an obstacle, on a side two share,
// outside the boundary; and ends on the region's edge that a path can.
TEST(FreeSpace, EndsHaveFreeSectorsExactlyWhereAPathCanLeave)
{
    const free_space::Region region(
        {ObstacleRings{box(0, 0, 2, 2), {box(0.5, 0.5, 1.5, 1.5)}}, ObstacleRings{box(2, 0, 3, 2), {}}},
        box(-4, -4, 4, 4));
    struct End {
        Point2 at;
        std::size_t sectors;
    };
    // (2, 1) lies inside the shared side and has no way out, while (2, 2) and (2, 0), the ends of
    // that side, are open on one side. (0.5, 1) opens into the hole, (4, 0) into the boundary, and
    // (3, 3) in the open counts its full turn as one sector.
    for (const End end : {End{{0.25, 0.25}, 0}, End{{2, 1}, 0}, End{{2, 2}, 1}, End{{1, 1}, 1}, End{{0.5, 1}, 1},
                          End{{5, 0}, 0}, End{{4, 0}, 1}, End{{-4, -4}, 1}, End{{3, 3}, 1}, End{{2, 0}, 1}}) {
        SCOPED_TRACE(std::to_string(end.at.x) + ", " + std::to_string(end.at.y));
        EXPECT_EQ(free_space::placeAt(region, end.at).sectors.size(), end.sectors);
    }
    // Corner to corner: a pinch of two free sectors.
    const free_space::Region pinch(plain({box(0, 0, 1, 1), box(1, 1, 2, 2)}), std::nullopt);
    EXPECT_EQ(free_space::placeAt(pinch, {1, 1}).sectors.size(), 2u);
    // Both squares hold this corner; the one with the lower index is expected.
    EXPECT_EQ(pinch.obstacleAt({1, 1}), std::optional<std::size_t>(0));
    EXPECT_EQ(pinch.obstacleAt({1.5, 1.5}), std::optional<std::size_t>(1));
    EXPECT_FALSE(pinch.obstacleAt({1.5, 0.5}));
}

// Random small degenerate worlds on a coarse lattice (rectangles and
// triangles touching, overlapping, sharing sides): every path returned
// passes the brute-force check.
TEST(FreeSpace, EveryPathOfRandomLatticeWorldsPassesTheBruteForceCheck)
{
    Draws next(20270105);
    int paths = 0;
    for (int w = 0; w < 150; ++w) {
        std::vector<ObstacleRings> obstacles;
        const int count = 2 + next(5);
        for (int i = 0; i < count; ++i) {
            // Corners start at 0 to 5 and sizes are 1 to 3, so nothing reaches past 8. In the
            // bounded worlds obstacles can therefore touch the boundary box(0, 0, 8, 8) but not
            // cross it.
            const double x = next(6);
            const double y = next(6);
            const double a = 1 + next(3);
            const double b = 1 + next(3);
            // The two triangles are the halves of the box cut along one diagonal, so separate
            // draws can share a slanted side as well as upright and level ones.
            switch (next(3)) {
            case 0:
                obstacles.push_back(ObstacleRings{box(x, y, x + a, y + b), {}});
                break;
            case 1:
                obstacles.push_back(ObstacleRings{{{x, y}, {x + a, y}, {x, y + b}}, {}});
                break;
            default:
                obstacles.push_back(ObstacleRings{{{x + a, y}, {x + a, y + b}, {x, y + b}}, {}});
            }
        }
        const std::optional<Ring> boundary = next(2) == 0 ? std::optional<Ring>(box(0, 0, 8, 8)) : std::nullopt;
        const free_space::Region region(obstacles, boundary);
        const free_space::TangentGraph graph(region, oneThread());
        for (int q = 0; q < 12; ++q) {
            // Half steps from 0 to 8 put ends on corners, on sides and inside obstacles. Braces
            // evaluate the draws left to right; ordinary call arguments would leave the order, and
            // so the worlds, to the compiler.
            const Point2 start{next(17) * 0.5, next(17) * 0.5};
            const Point2 goal{next(17) * 0.5, next(17) * 0.5};
            const free_space::Place from = free_space::placeAt(region, start);
            const free_space::Place to = free_space::placeAt(region, goal);
            if (from.sectors.empty() || to.sectors.empty()) {
                continue;
            }
            const auto path = free_space::shortestPathBetween(region, graph, from, to);
            if (!path) {
                continue;
            }
            ++paths;
            const std::string problem = pathProblem(obstacles, boundary, path->points);
            std::string told;
            // The world is spelled out only for a failing path, sparing the string work on up to
            // 1800 queries.
            if (!problem.empty()) {
                for (const ObstacleRings& o : obstacles) {
                    told += "[";
                    for (const Point2& p : o.outline) {
                        told += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
                    }
                    told += "]";
                }
                told += boundary ? " bounded; path" : "; path";
                for (const Point2& p : path->points) {
                    told += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
                }
            }
            EXPECT_EQ(problem, "") << "world " << w << " query " << q << ": " << told;
            double length = 0;
            for (std::size_t k = 0; k + 1 < path->points.size(); ++k) {
                length += free_space::distanceBetween(path->points[k], path->points[k + 1]);
            }
            // The allowance is relative, so a path whose points sum to zero must report exactly
            // zero.
            EXPECT_NEAR(path->length, length, 1e-12 * length);
        }
    }
    // Queries with a blocked end or no path are skipped, so without this floor the test could pass
    // having checked nothing.
    EXPECT_GT(paths, 500);
}

} // namespace

namespace {

// The tangency filter decides as the exact test does, on sectors of every
// width from a half turn up, directions on their edges and their reverses
// included, at small and at huge coordinates.
TEST(FreeSpace, TheTangencyFilterAgreesWithTheExactTest)
{
    Draws next(7);
    int tangent = 0;
    int checked = 0;
    // Products of two differences underflow at 2^-600 and overflow at 2^600, where plain double
    // arithmetic cannot decide a turn. 3.0e-7 is no power of two, so lattice points are rounded
    // and lines through them may bend slightly.
    for (const double scale : {1.0, 0x1p-600, 0x1p600, 3.0e-7}) {
        for (int k = 0; k < 4000; ++k) {
            const auto lattice = [&] { return Point2{(next(9) - 4) * scale, (next(9) - 4) * scale}; };
            const Point2 at = lattice();
            const Point2 from = lattice();
            const Point2 to = lattice();
            const Point2 d = lattice();
            // A direction needs two distinct points, and equal edge directions would not tell an
            // empty sector from a full turn.
            if (from == at || to == at || d == at || free_space::sameDirection(at, from, to)) {
                continue;
            }
            const free_space::Sector sector{false, from, to};
            if (!free_space::bendsPaths(at, sector)) {
                continue;
            }
            const bool exact = free_space::tangentAt(at, sector, d);
            EXPECT_EQ(free_space::TangentCone(at, sector).holds(d), exact)
                << "at " << at.x << ", " << at.y << " from " << from.x << ", " << from.y << " to " << to.x << ", "
                << to.y << " toward " << d.x << ", " << d.y;
            tangent += exact;
            ++checked;
        }
    }
    // Both answers must come up often, or agreement would say little about one of them.
    EXPECT_GT(tangent, 1000);
    EXPECT_GT(checked - tangent, 1000);
}

} // namespace
