// The face's calls on the free-space engine as a C++ caller meets them:
// grid maps, refusals, the boundary, obstacleAt and nearestFreePoint.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tamrel/tamrel.h>

namespace {

using tamrel::Point;
using tamrel::Polygon;

// Corners run counter-clockwise, with y upwards, when x0 < x1 and y0 < y1. Holes are made with it
// too, so they are handed over wound like outlines.
Polygon box(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::string gridMap(const std::vector<std::string>& rows)
{
    std::string text = "type octile\nheight " + std::to_string(rows.size()) + "\nwidth "
                       + std::to_string(rows.empty() ? 0 : rows[0].size()) + "\nmap\n";
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return text;
}

const double ROOT2 = std::sqrt(2.0);
const double NONE = -1;

struct GridCase {
    const char* name;
    std::vector<std::string> rows;
    Point start;
    Point goal;
    double length;
    std::size_t obstacles;
};

TEST(GridMaps, LengthsWorkedOutByHand)
{
    // Round a cell: from (0.5, 1.5) to the corner (1, 1) is sqrt(0.5), the cell's side adds 1, and
    // the last stretch is sqrt(0.5) again. Cells touching at (1, 1) close the straight way through
    // that point, so the path goes by (1, 0), (0, 0) and (0, 1). G is open ground. The closed
    // room's rows have unlike runs, which stay apart: 1 + 2 + 1 = 4 obstacles; the door takes one
    // away.
    const std::vector<GridCase> cases{
        {"open", {"...", "...", "..."}, {0, 0}, {3, 3}, 3 * ROOT2, 0},
        {"round a cell", {"...", ".@.", "..."}, {0.5, 1.5}, {2.5, 1.5}, 2 * std::sqrt(0.5) + 1, 1},
        {"cells touching at a corner: no squeeze", {"@.", ".@"}, {1.5, 0.5}, {0.5, 1.5}, 2 + 2 * std::sqrt(0.5), 2},
        {"a wall of every blocked kind", {".@.", ".O.", ".T.", ".W."}, {0.5, 2}, {2.5, 2}, 2 * std::hypot(0.5, 2) + 1,
         1},
        {"runs merged with equal runs below", {"@@..", "@@..", "...@", "..G@"}, {2, 0}, {0, 2}, 4, 2},
        {"a closed room", {"@@@@@", "@...@", "@@@@@"}, {2, 1.5}, {6, 1.5}, NONE, 4},
        {"a room's door", {"@@@@@", "@....", "@@@@@"}, {2, 1.5}, {6, 1.5}, 4, 3},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        const tamrel::World world = tamrel::World::fromGridMap(gridMap(c.rows));
        EXPECT_EQ(world.obstacleCount(), c.obstacles);
        const std::optional<tamrel::Path> path = world.shortestPath(c.start, c.goal);
        if (c.length == NONE) {
            EXPECT_FALSE(path);
            continue;
        }
        ASSERT_TRUE(path);
        EXPECT_NEAR(path->length, c.length, 1e-12);
    }
}

TEST(GridMaps, TextNotOfTheFormatIsRefusedByLine)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"type square\nheight 1\nwidth 1\nmap\n.\n", "line 1: expected \"type octile\""},
        {"type octile\nheight x\nwidth 1\nmap\n.\n", "line 2: expected \"height N\""},
        {"type octile\nheight 1\nwidth 1\nmap\n..\n", "line 5: row 0 has 2 characters, not the width 1"},
        {"type octile\nheight 2\nwidth 1\nmap\n.\n", "line 6: the text ends where a row of the map was expected"},
        {"type octile\nheight 1\nwidth 2\nmap\n.x\n", "line 5: column 1 holds 'x'"},
        {"type octile\nheight 1\nwidth 1\nmap\n.\n.\n", "line 6: the map has more rows than its height 1"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        try {
            tamrel::World::fromGridMap(text);
            ADD_FAILURE() << "taken";
        } catch (const tamrel::WorldFileError& refused) {
            EXPECT_NE(std::string(refused.what()).find(message), std::string::npos) << refused.what();
        }
    }
    // Windows' line ends are taken.
    EXPECT_EQ(tamrel::World::fromGridMap("type octile\r\nheight 1\r\nwidth 2\r\nmap\r\n@.\r\n").obstacleCount(), 1u);
}

TEST(FaceRefusals, RingsAndEndsAreRefusedNamingWhereAndWhy)
{
    try {
        tamrel::World world({tamrel::Obstacle{box(0, 0, 9, 9), {box(1, 1, 2, 2), {{3, 3}, {4, 3}}}}});
        ADD_FAILURE() << "a bad hole taken";
    } catch (const tamrel::InvalidObstacle& refused) {
        EXPECT_EQ(refused.index(), 0u);
        EXPECT_EQ(std::string(refused.what()), "obstacle 0: hole 1: it has 2 distinct corners: a ring needs at least 3");
    }
    try {
        // The corners are out of order: side 1 runs from (5, 0) to (0, 5), side 3 from (5, 5) back
        // to (0, 0), and they cross at (2.5, 2.5).
        tamrel::World world({box(0, 0, 1, 1)}, Polygon{{0, 0}, {5, 0}, {0, 5}, {5, 5}});
        ADD_FAILURE() << "a bad boundary taken";
    } catch (const tamrel::InvalidBoundary& refused) {
        EXPECT_EQ(std::string(refused.what()), "the boundary: it crosses or touches itself: sides 1 and 3 meet");
    }
    // Obstacles 0 and 1 share the side x = 2. Between its ends it has solid ground on both hands,
    // so (2, 1) counts as inside, and the lower index is named; its end (2, 2) touches free ground
    // and is accepted as a start below. Obstacle 2 is solid only around its hole.
    const tamrel::World world({box(0, 0, 2, 2), box(2, 0, 4, 2), tamrel::Obstacle{box(10, 0, 20, 10), {box(12, 2, 18, 8)}}},
                              box(-5, -5, 25, 15));
    struct End {
        Point at;
        std::optional<std::size_t> obstacle;
        const char* message;
    };
    for (const End& end : {End{{1, 1}, 0, "the start (1, 1) lies inside obstacle 0"},
                           End{{2, 1}, 0, "the start (2, 1) lies inside obstacle 0"},
                           End{{3, 1}, 1, "the start (3, 1) lies inside obstacle 1"},
                           End{{11, 1}, 2, "the start (11, 1) lies inside obstacle 2"},
                           End{{30, 0}, std::nullopt, "the start (30, 0) lies outside the boundary"}}) {
        try {
            world.shortestPath(end.at, {0, 5});
            ADD_FAILURE() << end.message << ": taken";
        } catch (const tamrel::InvalidPoint& refused) {
            EXPECT_EQ(refused.which(), "start");
            EXPECT_EQ(refused.obstacle(), end.obstacle);
            EXPECT_EQ(std::string(refused.what()), end.message);
        }
    }
    // On the edges a path can leave: the boundary, an outer side, a hole's.
    for (const Point at : {Point{-5, -5}, Point{25, 3}, Point{2, 2}, Point{12, 5}}) {
        // From (12, 5), on the hole's side, the goal outside the ring cannot be reached. That is
        // an answer without a path, not a refusal, so only the absence of a throw is checked.
        EXPECT_NO_THROW(world.shortestPath(at, {0, 5}));
    }
    // The program's calls need the program's kind of world.
    EXPECT_THROW(world.greedyRoute({-3, 3}, {0, 5}), std::invalid_argument);
    EXPECT_THROW(world.graph({-3, 3}, {0, 5}, tamrel::GraphRule::Program), std::invalid_argument);
}

TEST(FaceQueries, ObstacleAtAndTheNearestFreePoint)
{
    const tamrel::World world({box(0, 0, 2, 2), box(2, 0, 4, 2), tamrel::Obstacle{box(10, 0, 20, 10), {box(12, 2, 18, 8)}},
                               box(14, 4, 16, 6)});
    struct At {
        Point point;
        std::optional<std::size_t> obstacle;
    };
    // Here an edge belongs to its obstacle, even though a path may start on it: the corner (4, 2)
    // gives 1, the hole's side at (12, 5) gives 2. On the shared side the lower index answers.
    for (const At& at : {At{{1, 1}, 0}, At{{2, 1}, 0}, At{{3, 1}, 1}, At{{4, 2}, 1}, At{{5, 5}, std::nullopt},
                         At{{13, 5}, std::nullopt}, At{{12, 5}, 2}, At{{15, 5}, 3}, At{{11, 1}, 2}}) {
        EXPECT_EQ(world.obstacleAt(at.point), at.obstacle) << at.point.x << ", " << at.point.y;
    }
    struct Nearest {
        Point point;
        Point nearest;
    };
    // A free point is its own answer. (2, 0.25) lies on the shared side, with solid ground to the
    // left and right, so it goes down to (2, 0). (11, 5) is 1 away from both the outer side x = 10
    // and the hole's side x = 12, and the outer one is expected; (11.5, 5) is nearer the hole.
    for (const Nearest& n : {Nearest{{5, 5}, {5, 5}}, Nearest{{0.5, 1}, {0, 1}}, Nearest{{2, 0.25}, {2, 0}},
                             Nearest{{2, 1.75}, {2, 2}}, Nearest{{11, 5}, {10, 5}}, Nearest{{11.5, 5}, {12, 5}},
                             Nearest{{15, 4.5}, {15, 4}}}) {
        const Point found = world.nearestFreePoint(n.point);
        EXPECT_EQ(found, n.nearest) << n.point.x << ", " << n.point.y << " gave " << found.x << ", " << found.y;
        EXPECT_NO_THROW(world.shortestPath(found, {-1, -1}));
    }
    // Rounded inside: moved by ulps onto the free side.
    const tamrel::World slanted({{{0, 0}, {3, 1}, {0, 2}}});
    const Point found = slanted.nearestFreePoint({0.5, 0.9});
    EXPECT_NO_THROW(slanted.shortestPath(found, {-1, -1}));
    // The nearest side is x = 0, at a distance of 0.5. The loose bound asks that the point stay
    // close, not that it be exact.
    EXPECT_LT(std::hypot(found.x - 0.5, found.y - 0.9), 1.0);
}

// Holes and the boundary go out to GeoJSON and come back whole: outlines
// counter-clockwise, holes clockwise, the boundary a Feature of its own.
// Corners near the largest double: no mesh can hold them (its box would pass
// the largest double), and the world is asked without one.
TEST(FaceQueries, CornersNearTheLargestDoubleAreAWorldToo)
{
    const double huge = std::numeric_limits<double>::max();
    const tamrel::World world({{{0, 0}, {huge, 0}, {0, 1}}, {{-huge, 5}, {-huge / 2, 5}, {-huge / 2, 6}}});
    // The line x = -1 passes left of the first triangle and ends at y = 2, below the second, which
    // begins at y = 5. The way is straight: 2 - (-1) = 3.
    const std::optional<tamrel::Path> path = world.shortestPath({-1, -1}, {-1, 2});
    ASSERT_TRUE(path);
    EXPECT_EQ(path->length, 3);
    EXPECT_EQ(world.obstacleAt({1, 0.5}), std::optional<std::size_t>(0));
}

TEST(FaceGeoJson, HolesAndTheBoundaryReadBackWhole)
{
    const tamrel::World world({tamrel::Obstacle{box(0, 0, 10, 10), {box(2, 2, 4, 4), box(6, 6, 8, 8)}}, box(12, 0, 14, 2)},
                              box(-5, -5, 20, 15));
    const std::string text = world.toGeoJson();
    EXPECT_NE(text.find("\"tamrel\": \"boundary\""), std::string::npos) << text;
    const tamrel::World read = tamrel::World::fromGeoJson(text);
    const std::vector<tamrel::Obstacle> a = world.obstacles();
    const std::vector<tamrel::Obstacle> b = read.obstacles();
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].outline, b[i].outline);
        EXPECT_EQ(a[i].holes, b[i].holes);
    }
    ASSERT_EQ(a[0].holes.size(), 2u);
    // Shoelace sum: twice the area, positive for a counter-clockwise ring, negative for a
    // clockwise one. The 10 by 10 outline gives 200; a 2 by 2 hole gives -8 although box made it
    // counter-clockwise, so the world has turned it round.
    const auto twiceArea = [](const Polygon& ring) {
        double sum = 0;
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const Point& p = ring[k];
            const Point& q = ring[(k + 1) % ring.size()];
            sum += p.x * q.y - q.x * p.y;
        }
        return sum;
    };
    EXPECT_EQ(twiceArea(a[0].outline), 200);
    EXPECT_EQ(twiceArea(a[0].holes[0]), -8);
    EXPECT_EQ(twiceArea(a[0].holes[1]), -8);
    ASSERT_TRUE(read.boundary());
    EXPECT_EQ(*read.boundary(), *world.boundary());
    // A path from one hole has nowhere to go; outside, it stays within the
    // boundary.
    EXPECT_FALSE(read.shortestPath({3, 3}, {7, 7}));
    EXPECT_TRUE(read.shortestPath({-5, -5}, {20, 15}));
    // x = -6 is one unit beyond the boundary's left side: the boundary read back must still refuse
    // points, not just compare equal.
    EXPECT_THROW(read.shortestPath({-6, 0}, {0, -1}), tamrel::InvalidPoint);
}

} // namespace
