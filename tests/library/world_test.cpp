// The library's face as a C++ caller meets it, held to answers made another
// way: paths worked out by hand, the plain builder (every pair asked with
// isBlocked, no snapshot, grid or corner sight), and a Dijkstra of the test's
// own over the plain graph.
#include "tamrel/tamrel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "graph/graph_builder.h"
#include "graph/greedy_route.h"
#include "graph/node_lookup.h"
#include "tests/support/straightforward_graph.h"
#include "world/poly.h"
#include "world_file/world_reader.h"

namespace {

using tamrel::Point;
using tamrel::Polygon;

// The corners run counter-clockwise, the order in which a world holds its outlines. With this
// square as the sole obstacle the start is node 0, the corners are nodes 1 to 4 and the goal is
// node 5; tests below rely on that numbering.
const Polygon SQUARE{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// The plain graph of the world's obstacles and two points, built by the
// engine's reference builder, for the program's rule; `joinEnds` adds the
// start-goal link when no polygon crosses the segment between them.
struct PlainGraph {
    GenArray<Poly> polys{10, 5};
    GenArray<GraphNode> nodes{10, 5};
    Vector start;
    Vector goal;

    PlainGraph(const tamrel::World& world, Point from, Point to)
        : start(from.x, from.y, 0), goal(to.x, to.y, 0)
    {
        // The outlines are read back from the world, not from what its maker passed in, because
        // the world may have turned a ring round or dropped its closing corner. Node numbers
        // follow polygon and corner order, so only the held outlines give numbers that can be
        // compared with the library's. All polygons must be in place before the builder runs
        // below.
        for (const tamrel::Obstacle& obstacle : world.obstacles()) {
            std::vector<Vector> corners;
            for (const Point& corner : obstacle.outline) {
                corners.emplace_back(corner.x, corner.y, 0);
            }
            polys.add(polygonWithCorners(corners));
        }
        buildGraphStraightforward(WorldView{polys, start, goal}, nodes);
    }

    // The builder never links start and goal, so this answer has to be found apart from the graph.
    // It is what the caller passes as joinEnds when it wants the graph the library's shortest path
    // uses.
    bool endsInClearView() const
    {
        for (int i = 0; i < polys.getLength(); ++i) {
            if (polys.get(i)->crossesSegment(start, goal)) {
                return false;
            }
        }
        return true;
    }

    Point position(int node) const
    {
        const Vector at = nodePosition(WorldView{polys, start, goal}, nodes, node);
        return Point{at.getX(), at.getY()};
    }
};

// Dijkstra by the book, with a scan for the nearest unsettled node; the
// length of the path it finds, summed from the start.
std::optional<double> plainShortestLength(const PlainGraph& plain, bool joinEnds, std::vector<int>& path)
{
    // The start is node 0 and the goal the last node, so a world without obstacles has n = 2 and
    // goal = 1.
    const int n = plain.nodes.getLength();
    const int goal = n - 1;
    // The cost of one step from a to b. The joined ends are answered first, in both directions,
    // since no list holds that link. A pair without a link costs infinity, and infinity is never
    // less than a known distance, so the relaxation below needs no separate test for it.
    const auto costOf = [&](int a, int b) {
        if (joinEnds && ((a == 0 && b == goal) || (a == goal && b == 0))) {
            return (plain.start - plain.goal).length();
        }
        for (const Adjacency& link : plain.nodes.get(a)->linksInOrder()) {
            if (link.target == b) {
                return link.cost;
            }
        }
        return std::numeric_limits<double>::infinity();
    };
    std::vector<double> distance(static_cast<std::size_t>(n), std::numeric_limits<double>::infinity());
    std::vector<int> previous(static_cast<std::size_t>(n), -1);
    std::vector<bool> settled(static_cast<std::size_t>(n), false);
    distance[0] = 0;
    for (;;) {
        // Takes the unsettled node with the smallest finite distance; the strict comparison gives
        // a tie to the lower number. Leaving out infinite distances means that nearest stays -1
        // once everything reachable is settled, which ends the loop when the goal cannot be
        // reached.
        int nearest = -1;
        for (int k = 0; k < n; ++k) {
            if (!settled[static_cast<std::size_t>(k)] && std::isfinite(distance[static_cast<std::size_t>(k)])
                && (nearest < 0 || distance[static_cast<std::size_t>(k)] < distance[static_cast<std::size_t>(nearest)])) {
                nearest = k;
            }
        }
        // When the goal is the nearest unsettled node its distance is final: each further route
        // would pass through a node at least as far away, and costs are lengths, so none is
        // negative.
        if (nearest < 0 || nearest == goal) {
            break;
        }
        settled[static_cast<std::size_t>(nearest)] = true;
        // Settled nodes are tried too, without harm: a route through a later node cannot be
        // shorter than a distance already settled. For the same reason the start keeps distance 0
        // and previous -1, which the walk back below needs as its end mark.
        for (int k = 0; k < n; ++k) {
            const double through = distance[static_cast<std::size_t>(nearest)] + costOf(nearest, k);
            if (through < distance[static_cast<std::size_t>(k)]) {
                distance[static_cast<std::size_t>(k)] = through;
                previous[static_cast<std::size_t>(k)] = nearest;
            }
        }
    }
    if (!std::isfinite(distance[static_cast<std::size_t>(goal)])) {
        return std::nullopt;
    }
    path.clear();
    // Follows the predecessors from the goal to the start and puts each in front, so that path
    // reads from start to goal. For previous links 5 to 2 to 1 to 0 it becomes 0, 1, 2, 5.
    for (int node = goal; node != -1; node = previous[static_cast<std::size_t>(node)]) {
        path.insert(path.begin(), node);
    }
    // Floating-point sums depend on the order of the additions. Adding from the start onward gives
    // a fixed order, so a caller whose path has the same nodes can ask for exact equality.
    double length = 0;
    for (std::size_t k = 1; k < path.size(); ++k) {
        length += costOf(path[k - 1], path[k]);
    }
    return length;
}

// Points of the program's drawing area outside every obstacle, spread over it.
std::vector<Point> freePoints(const tamrel::World& world)
{
    std::vector<Point> points;
    // The grid has 9 columns and 6 rows, so at most 54 points, listed column by column from the
    // left. Callers pick points by index, so a change of step changes which pairs they test.
    for (int x = -300; x <= 300; x += 75) {
        for (int y = -150; y <= 150; y += 60) {
            bool inside = false;
            for (const tamrel::Obstacle& held : world.obstacles()) {
                const Polygon& obstacle = held.outline;
                // The point is within when it lies to the left of, or on, every side of a
                // counter-clockwise outline, which holds for convex outlines only. For the
                // square's side (0, 0) to (10, 0), the point (5, 5) gives 10 * 5 - 0 * 5 = 50 and
                // stays within, while (5, -5) gives -50 and is out. Zero counts as within, so
                // points on a side are dropped as well: the greedy walk refuses them as ends.
                bool within = true;
                for (std::size_t k = 0; k < obstacle.size(); ++k) {
                    const Point& a = obstacle[k];
                    // The remainder joins the last corner to the first, so the closing side is
                    // tested too.
                    const Point& b = obstacle[(k + 1) % obstacle.size()];
                    within = within && (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) >= 0;
                }
                inside = inside || within;
            }
            if (!inside) {
                points.push_back(Point{static_cast<double>(x), static_cast<double>(y)});
            }
        }
    }
    return points;
}

TEST(LibraryWorld, APathAroundASquareTakesItsNearerCorners)
{
    const tamrel::World world({SQUARE});
    const std::optional<tamrel::Path> path = world.shortestPath({-5, 5}, {15, 5});
    ASSERT_TRUE(path);
    // Below and above are as short; the lower corners come first in the
    // node order, and a route is only ever replaced by a shorter one.
    const std::vector<Point> expected{{-5, 5}, {0, 0}, {10, 0}, {15, 5}};
    ASSERT_EQ(path->points.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(path->points[k], expected[k]) << "point " << k;
    }
    // Each slanted leg spans 5 by 5, hence the square root of 50, about 7.07, and about 24.14 in
    // all. The sum is written in the order of the path's legs so that the exact comparison holds.
    EXPECT_EQ(path->length, std::sqrt(50.0) + 10.0 + std::sqrt(50.0));
}

TEST(LibraryWorld, NothingBetweenGivesTheStraightLine)
{
    const tamrel::World world({SQUARE});
    // The first pair passes above the square, and the second cuts past its corner (0, 0) along x +
    // y = -6. The third has start and goal at one point: the path still has two points, and its
    // length is 0.
    for (const auto& [from, to] : std::vector<std::pair<Point, Point>>{
             {{-5, 20}, {15, 20}}, {{-5, -1}, {-1, -5}}, {{30, 30}, {30, 30}}}) {
        const std::optional<tamrel::Path> path = world.shortestPath(from, to);
        ASSERT_TRUE(path);
        ASSERT_EQ(path->points.size(), 2u);
        EXPECT_EQ(path->points.front(), from);
        EXPECT_EQ(path->points.back(), to);
        EXPECT_EQ(path->length, std::hypot(to.x - from.x, to.y - from.y));
        // The tangent graph joins them; the program's never does.
        const std::pair<int, int> ends{0, 5};
        // A link is listed with its lower node first, so looking for (0, 5) alone is enough.
        const std::vector<std::pair<int, int>> joined = world.graph(from, to).links;
        const std::vector<std::pair<int, int>> program = world.graph(from, to, tamrel::GraphRule::Program).links;
        EXPECT_NE(std::find(joined.begin(), joined.end(), ends), joined.end());
        EXPECT_EQ(std::find(program.begin(), program.end(), ends), program.end());
    }
}

TEST(LibraryWorld, AGoalWalledInHasNoPath)
{
    // Four overlapping bars leave a closed room from -10 to 10 around the goal. The room's corners
    // are where sides cross, not corners of any bar, so the goal has no node in view. The bars may
    // overlap because a ring is checked against itself, not against the other obstacles.
    const tamrel::World world({{{-20, -20}, {20, -20}, {20, -10}, {-20, -10}},
                               {{-20, 10}, {20, 10}, {20, 20}, {-20, 20}},
                               {{-20, -20}, {-10, -20}, {-10, 20}, {-20, 20}},
                               {{10, -20}, {20, -20}, {20, 20}, {10, 20}}});
    EXPECT_FALSE(world.shortestPath({-100, 0}, {0, 0}));
    // A walk that fails is an ordinary result with another end, not an exception.
    EXPECT_NE(world.greedyRoute({-100, 0}, {0, 0}).end, tamrel::WalkEnd::AtGoal);
}

struct BadObstacle {
    const char* what;
    std::vector<Polygon> obstacles;
    // The position in obstacles of the one to be blamed. Some cases put good squares before it, so
    // that an index that was always 0 would be noticed.
    std::size_t index;
    // A part of the expected reason, searched for within the whole text.
    const char* reason;
};

TEST(LibraryWorld, BadObstaclesAreRefusedByIndexAndWhy)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Sides are numbered from the corner they start at. In the star, side 0 runs from (0, 0) to
    // (2, 0) and side 2 from (1, 2) to (0.5, -1), which meets y = 0 at x = 2/3, so those two are
    // reported. A closing corner is not counted as distinct: the closed triangle has three entries
    // but two corners.
    const std::vector<BadObstacle> cases{
        {"two corners", {SQUARE, {{0, 0}, {1, 0}}}, 1, "it has 2 distinct corners: a ring needs at least 3"},
        {"no corners", {{}}, 0, "it has 0 distinct corners"},
        {"a closed triangle of two corners", {{{0, 0}, {1, 0}, {0, 0}}}, 0, "it has 2 distinct corners"},
        {"a corner met twice", {SQUARE, SQUARE, {{0, 0}, {4, 0}, {4, 4}, {4, 0}}}, 2, "crosses or touches itself"},
        {"a star of crossing sides", {{{0, 0}, {2, 0}, {1, 2}, {0.5, -1}, {2, 1}}}, 0,
         "it crosses or touches itself: sides 0 and 2 meet"},
        {"on one line", {{{0, 0}, {1, 1}, {2, 2}}}, 0, "it has no area: its corners lie on one line"},
        {"NaN", {SQUARE, {{0, 0}, {nan, 0}, {0, 1}}}, 1, "corner 1 (nan, 0) is not finite"},
        {"infinite", {{{0, 0}, {1, 0}, {0, infinity}}}, 0, "corner 2 (0, inf) is not finite"},
    };
    for (const BadObstacle& c : cases) {
        try {
            const tamrel::World world(c.obstacles);
            // Reached only when the constructor throws nothing. The failure is recorded without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": taken";
        } catch (const tamrel::InvalidObstacle& refused) {
            EXPECT_EQ(refused.index(), c.index) << c.what;
            EXPECT_NE(refused.reason().find(c.reason), std::string::npos) << c.what << ": " << refused.reason();
            // Searching backwards from position 0 can match only at the very beginning, so this
            // checks that the message starts with the obstacle's number.
            EXPECT_EQ(std::string(refused.what()).rfind("obstacle " + std::to_string(c.index) + ": ", 0), 0u)
                << c.what << ": " << refused.what();
        }
    }
}

TEST(LibraryWorld, EitherWindingAndAClosedRingAreTaken)
{
    // Five entries go in, the last repeating the first, and four corners are held. Reversing (0,
    // 10), (10, 10), (10, 0), (0, 0) puts (0, 0) first and (0, 10) last.
    const tamrel::World clockwise({{{0, 10}, {10, 10}, {10, 0}, {0, 0}, {0, 10}}});
    const std::vector<tamrel::Obstacle> held = clockwise.obstacles();
    ASSERT_EQ(held.size(), 1u);
    ASSERT_EQ(held[0].outline.size(), 4u);
    // Counter-clockwise as the world holds it: the first corner last.
    EXPECT_EQ(held[0].outline[0], (Point{0, 0}));
    EXPECT_EQ(held[0].outline[3], (Point{0, 10}));
}

TEST(LibraryWorld, EndsInsideAnObstacleOrNotFiniteAreRefused)
{
    const tamrel::World world({SQUARE, {{20, 0}, {30, 0}, {30, 10}}});
    struct Case {
        Point start;
        Point goal;
        const char* which;
        // The obstacle that holds the refused point, or empty when the point is refused for not
        // being finite and no obstacle is to blame. The goal (25, 1) lies in obstacle 1, under its
        // slanted side, which is at y = 5 there.
        std::optional<std::size_t> obstacle;
        // On an obstacle's side: a valid end of a shortest path, refused by
        // the program's walk.
        bool onSide = false;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : std::vector<Case>{{{5, 5}, {50, 50}, "start", 0},
                                           {{-5, 5}, {25, 1}, "goal", 1},
                                           {{0, 5}, {50, 50}, "start", 0, true},
                                           {{nan, 0}, {50, 50}, "start", std::nullopt},
                                           {{-5, 5}, {0, nan}, "goal", std::nullopt}}) {
        // Query 0 asks for the shortest path and query 1 for the greedy route. They differ for a
        // point on a side, which the first takes and the second refuses.
        for (int query = 0; query < 2; ++query) {
            if (query == 0 && c.onSide) {
                EXPECT_TRUE(world.shortestPath(c.start, c.goal));
                continue;
            }
            try {
                if (query == 0) {
                    world.shortestPath(c.start, c.goal);
                } else {
                    world.greedyRoute(c.start, c.goal);
                }
                ADD_FAILURE() << c.which << " taken";
            } catch (const tamrel::InvalidPoint& refused) {
                EXPECT_EQ(refused.which(), c.which);
                EXPECT_EQ(refused.obstacle(), c.obstacle) << refused.what();
            }
        }
    }
}

// The program's seeds at the program's start and goal and at points all over
// the drawing area.
TEST(LibraryWorld, TheProgramGraphIsThePlainBuildersLinkForLink)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const tamrel::World world = tamrel::World::random(seed);
        const std::vector<Point> points = freePoints(world);
        // Pairs points from the front of the list with points from its back. Writing k + 1 < size
        // keeps an empty list out of the loop, where size - 1 would wrap round to a huge unsigned
        // number.
        for (std::size_t k = 0; k + 1 < points.size(); k += 5) {
            const Point start = points[k];
            const Point goal = points[points.size() - 1 - k];
            const PlainGraph plain(world, start, goal);
            const tamrel::Graph graph = world.graph(start, goal, tamrel::GraphRule::Program);
            ASSERT_EQ(graph.nodes.size(), static_cast<std::size_t>(plain.nodes.getLength()));
            std::size_t link = 0;
            for (int node = 0; node < plain.nodes.getLength(); ++node) {
                EXPECT_EQ(graph.nodes[static_cast<std::size_t>(node)], plain.position(node));
                EXPECT_EQ(graph.distancesToGoal[static_cast<std::size_t>(node)], plain.nodes.get(node)->getH());
                for (const Adjacency& a : plain.nodes.get(node)->linksInOrder()) {
                    // The plain graph keeps a link at both its nodes, the library lists it once. A
                    // link between 2 and 7 is compared as (2, 7) while node is 2 and skipped while
                    // node is 7. The one running index also holds the library to the plain
                    // builder's order.
                    if (a.target > node) {
                        // This must stop the test, not just record a failure, because the next
                        // lines index links and costs with it.
                        ASSERT_LT(link, graph.links.size()) << "seed " << seed;
                        EXPECT_EQ(graph.links[link], std::make_pair(node, a.target)) << "seed " << seed;
                        EXPECT_EQ(graph.costs[link], a.cost) << "seed " << seed;
                        ++link;
                    }
                }
            }
            // Catches links the library has beyond those of the plain graph, which the loop above
            // would not notice.
            EXPECT_EQ(link, graph.links.size()) << "seed " << seed;

            const GreedyWalk walk = walkGreedily(plain.nodes, 0);
            const tamrel::GreedyRoute route = world.greedyRoute(start, goal);
            EXPECT_EQ(route.nodes, walk.nodes) << "seed " << seed;
            // The library and the engine each have their own WalkEnd type, so the two are compared
            // only on whether the goal was reached.
            EXPECT_EQ(std::string(tamrel::walkEndName(route.end)) == "goal", walk.end == WalkEnd::AtGoal);
        }
    }
}

TEST(LibraryWorld, ShortestPathsAreThoseOfAPlainDijkstra)
{
    int compared = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const tamrel::World world = tamrel::World::random(seed);
        const std::vector<Point> points = freePoints(world);
        for (std::size_t k = 0; k + 1 < points.size(); k += 3) {
            const Point start = points[k];
            // Scatters the goals over the area instead of keeping them near their starts: with 54
            // points, k = 9 gives 66 % 54 = 12.
            const Point goal = points[(k * 7 + 3) % points.size()];
            const PlainGraph plain(world, start, goal);
            std::vector<int> expectedNodes;
            // The library's shortest path may go straight from start to goal, but the plain graph
            // has no such link, so it is added here when the view is clear.
            const std::optional<double> expected = plainShortestLength(plain, plain.endsInClearView(), expectedNodes);
            const std::optional<tamrel::Path> path = world.shortestPath(start, goal);
            ASSERT_EQ(path.has_value(), expected.has_value()) << "seed " << seed;
            if (!path) {
                continue;
            }
            ++compared;
            if (path->nodes == expectedNodes) {
                EXPECT_EQ(path->length, *expected) << "seed " << seed;
            } else {
                // Another path of the same length, summed in another order.
                EXPECT_NEAR(path->length, *expected, 1e-9 * *expected) << "seed " << seed;
            }
        }
    }
    // Pairs without a path are skipped above, so this makes sure that enough lengths were really
    // compared.
    EXPECT_GT(compared, 100);
}

TEST(LibraryWorld, ManyPathsOnManyThreadsAreThePathsOneByOne)
{
    const tamrel::World world = tamrel::World::random(5);
    const std::vector<Point> points = freePoints(world);
    std::vector<std::pair<Point, Point>> pairs;
    // The last point is paired with itself as well, so the batch includes a path of length 0.
    for (const Point& a : points) {
        pairs.emplace_back(a, points.back());
    }
    const std::vector<std::optional<tamrel::Path>> together = world.shortestPaths(pairs, 4);
    ASSERT_EQ(together.size(), pairs.size());
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const std::optional<tamrel::Path> alone = world.shortestPath(pairs[k].first, pairs[k].second);
        ASSERT_EQ(together[k].has_value(), alone.has_value());
        if (alone) {
            EXPECT_EQ(together[k]->nodes, alone->nodes);
            EXPECT_EQ(together[k]->length, alone->length);
        }
    }
}

// A stop asked for part way begins no pair after it, on every thread, and
// throws Stopped; a stop never asked leaves every path.
TEST(LibraryWorld, ABatchStopsWhenItsCallerAsks)
{
    const tamrel::World world = tamrel::World::random(5);
    const std::vector<Point> points = freePoints(world);
    std::vector<std::pair<Point, Point>> pairs;
    // Repeating the points makes the batch far longer than the ten questions after which the stop
    // is asked, so threads still have pairs left when it comes.
    for (int round = 0; round < 20; ++round) {
        for (const Point& a : points) {
            pairs.emplace_back(a, points.back());
        }
    }
    for (const int threads : {1, 4}) {
        // Up to four threads call the stop function at once, so the count must be atomic.
        // Questions 1 to 10 answer no, and from the 11th on the answer is yes.
        std::atomic<int> asked{0};
        constexpr int STOP_AFTER = 10;
        EXPECT_THROW(world.shortestPaths(pairs, threads, [&] { return ++asked > STOP_AFTER; }), tamrel::Stopped);
        // Each thread asks once more at most, and finds the stop.
        EXPECT_LE(asked, STOP_AFTER + threads) << threads << " threads";
    }
    // With a single thread a plain int will do. The count never falls below 0, so the stop is
    // never asked, and the final count shows one question for each pair.
    int asked = 0;
    EXPECT_EQ(world.shortestPaths(pairs, 1, [&] { return ++asked < 0; }).size(), pairs.size());
    EXPECT_EQ(asked, static_cast<int>(pairs.size()));
}

// Two worlds built and asked at the same time on two threads give exactly
// what each gives alone (and the ThreadSanitizer build finds no race).
TEST(LibraryWorld, TwoWorldsOnTwoThreadsGiveWhatEachGivesAlone)
{
    // Each call builds a world of its own and shares nothing with another call. The seeds used
    // must leave (290, 0) free, since a goal inside an obstacle is refused with an exception.
    const auto answers = [](unsigned seed) {
        const tamrel::World world = tamrel::World::random(seed, tamrel::Size{900, 600});
        std::vector<double> lengths;
        for (const Point& p : freePoints(world)) {
            const std::optional<tamrel::Path> path = world.shortestPath(p, Point{290, 0});
            // No real length is negative, so -1 marks a missing path and still compares equal
            // between runs.
            lengths.push_back(path ? path->length : -1);
            lengths.push_back(world.greedyRoute(p, Point{290, 0}).length);
        }
        const std::vector<std::uint8_t> picture = world.png();
        lengths.push_back(static_cast<double>(picture.size()));
        return lengths;
    };
    const std::vector<double> first = answers(11);
    const std::vector<double> second = answers(12);
    std::vector<double> firstTogether;
    std::vector<double> secondTogether;
    // Each thread writes its own vector, and both are read only after the joins.
    std::thread one([&] { firstTogether = answers(11); });
    std::thread two([&] { secondTogether = answers(12); });
    one.join();
    two.join();
    EXPECT_EQ(firstTogether, first);
    EXPECT_EQ(secondTogether, second);
}

TEST(LibraryWorld, WorldFilesAndGeoJsonReadBackWhole)
{
    const tamrel::World world = tamrel::World::random(9);
    const tamrel::World fromFile = tamrel::World::fromWorldFileText(world.toWorldFileText());
    const tamrel::World fromGeoJson = tamrel::World::fromGeoJson(world.toGeoJson());
    for (const tamrel::World* read : {&fromFile, &fromGeoJson}) {
        const std::vector<tamrel::Obstacle> a = world.obstacles();
        const std::vector<tamrel::Obstacle> b = read->obstacles();
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(a[i].outline.size(), b[i].outline.size());
            for (std::size_t k = 0; k < a[i].outline.size(); ++k) {
                EXPECT_EQ(a[i].outline[k], b[i].outline[k]) << "obstacle " << i << " corner " << k;
            }
        }
    }
    // Start, goal and picture are compared for the world file alone; for GeoJSON the test asks
    // only that the outlines come back exactly.
    EXPECT_EQ(fromFile.start(), world.start());
    EXPECT_EQ(fromFile.goal(), world.goal());
    EXPECT_EQ(fromFile.png(), world.png());
}

TEST(LibraryWorld, GeoJsonOfEveryKindIsRead)
{
    const std::string clockwiseSquare = R"([[[0, 0], [0, 10], [10, 10], [10, 0], [0, 0]]])";
    // The second ring is a hole. The point (21.2, 1.2) used below lies in it, as 0.2 + 0.2 is less
    // than 1, and the hole does not add to the obstacle count.
    const std::string triangle = R"([[[20, 0], [30, 0], [20, 10], [20, 0]], [[21, 1], [22, 1], [21, 2], [21, 1]]])";
    const std::vector<std::pair<std::string, std::size_t>> cases{
        {R"({"type": "Polygon", "coordinates": )" + clockwiseSquare + "}", 1},
        {R"({"type": "MultiPolygon", "coordinates": [)" + clockwiseSquare + ", " + triangle + "]}", 2},
        {R"({"type": "Feature", "properties": null, "geometry": {"type": "Polygon", "coordinates": )" + triangle
             + "}}",
         1},
        {R"({"type": "FeatureCollection", "features": [{"type": "Feature", "properties": {}, "geometry": null},
            {"type": "Feature", "properties": {}, "geometry": {"type": "Polygon", "coordinates": )"
             + clockwiseSquare + "}}]}",
         1},
    };
    for (const auto& [text, count] : cases) {
        EXPECT_EQ(tamrel::World::fromGeoJson(text).obstacleCount(), count) << text;
    }
    // The hole of the triangle is free ground, walled in by the triangle.
    EXPECT_FALSE(tamrel::World::fromGeoJson("{\"type\": \"Polygon\", \"coordinates\": " + triangle + "}")
                     .shortestPath({21.2, 1.2}, {50, 50}));
}

TEST(LibraryWorld, FilesThatAreNotWorldsAreNamed)
{
    const std::vector<std::pair<std::string, std::string>> geoJson{
        {"not json", "not JSON"},
        {R"({"type": "LineString", "coordinates": [[0, 0], [1, 1]]})", "a LineString holds no polygon"},
        {R"({"type": "Polygon"})", "the member \"coordinates\" is missing"},
        {R"({"type": "Polygon", "coordinates": [[[0, 0], [1], [1, 1]]]})", "/coordinates/0/1: expected a position"},
    };
    for (const auto& [text, words] : geoJson) {
        try {
            tamrel::World::fromGeoJson(text);
            ADD_FAILURE() << text << ": taken";
        } catch (const tamrel::WorldFileError& refused) {
            EXPECT_NE(std::string(refused.what()).find(words), std::string::npos) << refused.what();
        }
    }
    // This text is well-formed GeoJSON, so it is the obstacle that is refused: the side from (1,
    // 0) to (0, 1) crosses the closing side at (0.5, 0.5). In a world file, the polygon of two
    // corners below is reported as a fault of the file instead.
    EXPECT_THROW(tamrel::World::fromGeoJson(R"({"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [0, 1], [1, 1]]]})"),
                 tamrel::InvalidObstacle);
    EXPECT_THROW(tamrel::World::load("/no/such/world.json"), tamrel::WorldFileError);
    EXPECT_THROW(tamrel::World::fromWorldFileText("{\"polygons\": [[[0, 0], [1, 0]]]}"), tamrel::WorldFileError);
    EXPECT_THROW(tamrel::World::fromWorldFileText(R"({"version": 3, "polygons": []})"), tamrel::WorldFileError);
}

// A world within +-10000 is written as the program writes it, with no
// version; one beyond in version 2, which the library reads back whole and
// the program's reader refuses by name.
TEST(LibraryWorld, WorldsOfAnyCoordinatesAreSavedWhole)
{
    // Coordinates of exactly 10000 and -10000 still count as within the range.
    const tamrel::World small({{{0, 0}, {10000, 0}, {0, -10000}}});
    EXPECT_EQ(small.toWorldFileText().find("version"), std::string::npos);
    // The fractions are quarters, halves and eighths and the large values are whole numbers below
    // 2 to the 53rd, so a double holds each exactly and the comparison below can ask for equality.
    const std::vector<tamrel::Polygon> metres{{{431000.25, 5411000.5}, {431250.125, 5411000.5}, {431100, 5411300}},
                                              {{-3e15, -2e15}, {-1e15, -2e15}, {-1e15, -1e15}}};
    const tamrel::World wide(metres);
    const std::string text = wide.toWorldFileText();
    EXPECT_EQ(text.rfind("{\n  \"version\": 2,\n", 0), 0u) << text;
    const tamrel::World again = tamrel::World::fromWorldFileText(text);
    ASSERT_EQ(again.obstacleCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const tamrel::Polygon corners = again.obstacles()[i].outline;
        ASSERT_EQ(corners.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(corners[k], wide.obstacles()[i].outline[k]) << i << ", " << k;
        }
    }
    try {
        world_file::readWorld(text, "the wide world");
        ADD_FAILURE() << "the program read version 2";
    } catch (const world_file::BadWorld& refused) {
        EXPECT_NE(std::string(refused.what()).find("the wide world: /version: version 2 is the library's world file"),
                  std::string::npos)
            << refused.what();
    }
}

} // namespace
