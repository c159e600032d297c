// The fast line of sight gives the plain isBlocked's answer: for a table of
// segments chosen where the tests are most delicate, in both directions, and
// for every pair of nodes of many random, crowded and axis-aligned worlds,
// whose whole graphs buildGraph and buildGraphStraightforward must build link
// for link and in the same order.
#include "graph/sight_queries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "app/program_graph.h"
#include "app/program_world.h"
#include "graph/graph_node.h"
#include "graph/polygon_grid.h"
#include "graph/sight_snapshot.h"
#include "tests/support/straightforward_graph.h"
#include "tests/support/world_fixture.h"
#include "world/poly.h"

namespace {

using testing_support::addPolygon;
using Corners = std::vector<std::pair<double, double>>;

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

const Corners SQUARE = {{0, 0}, {10, 0}, {10, 10}, {0, 10}}; // nodes 1 to 4

struct SegmentCase {
    const char* what;
    std::vector<Corners> polygons;
    Vector start;
    Vector goal;
    int from;
    int to;
    bool blocked;
};

// Node 0 is the start, the square's corners are nodes 1 to 4, and so on.
const SegmentCase SEGMENT_CASES[] = {
    {"clear view to a near corner", {SQUARE}, Vector(-5, 5, 0), Vector(50, 50, 0), 0, 4, false},
    {"through two corners of another polygon", {SQUARE, {{20, 20}, {30, 20}, {20, 30}}}, Vector(-5, -5, 0),
     Vector(50, 50, 0), 0, 5, true},
    {"along a side into its corner", {SQUARE}, Vector(-5, 0, 0), Vector(50, 50, 0), 0, 2, true},
    {"from a corner outward along its side's line", {SQUARE}, Vector(20, 0, 0), Vector(50, 50, 0), 2, 0, false},
    {"collinear with a side, past both its corners", {SQUARE, {{20, 0}, {30, 0}, {30, 10}, {20, 10}}},
     Vector(-5, 10, 0), Vector(50, 50, 0), 0, 8, true},
    {"from a corner across its own polygon and out", {SQUARE}, Vector(-5, -5, 0), Vector(20, 20, 0), 1, 5, true},
    {"the diagonal of the end's own polygon", {SQUARE}, Vector(-5, -5, 0), Vector(20, 20, 0), 1, 3, true},
    {"a corner shared with a touching polygon", {SQUARE, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}},
     Vector(-5, -5, 0), Vector(50, 50, 0), 3, 7, true},
    {"between two touching polygons past the shared corner",
     {SQUARE, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}}, Vector(-5, -5, 0), Vector(50, 50, 0), 2, 6, false},
    {"a start inside a polygon", {SQUARE}, Vector(5, 5, 0), Vector(50, 50, 0), 0, 1, true},
    {"a start on a side", {SQUARE}, Vector(5, 0, 0), Vector(50, 50, 0), 0, 3, true},
    {"a start at NaN", {SQUARE}, Vector(NOT_A_NUMBER, 5, 0), Vector(50, 50, 0), 0, 4, false},
    {"a goal at infinity", {SQUARE}, Vector(-5, 5, 0), Vector(INFINITE, 5, 0), 3, 5, false},
    {"past a polygon with a NaN corner", {{{0, 0}, {10, 0}, {NOT_A_NUMBER, 10}}, {{0, 20}, {10, 20}, {5, 30}}},
     Vector(5, -5, 0), Vector(50, 50, 0), 0, 4, true},
    {"past a polygon with an infinite corner", {{{0, 0}, {10, 0}, {INFINITE, 10}}, {{0, 20}, {10, 20}, {5, 30}}},
     Vector(5, -5, 0), Vector(50, 50, 0), 0, 4, true},
    {"across a world 20,000 wide", {{{-10000, -10000}, {-9990, -10000}, {-9990, -9990}},
                                    {{9990, 9990}, {10000, 9990}, {10000, 10000}}, {{-5, -5}, {5, -5}, {0, 5}}},
     Vector(-10000, 10000, 0), Vector(10000, -10000, 0), 3, 4, true},
    // The grid's cells are 10 wide from (0, 0) here, and the rectangle's
    // corner (nodes 4 to 7) stands on the inner boundaries at (10, 10). The
    // path from the triangle's corner (node 8) to the start passes 0.00004
    // below and left of it, through cells that do not hold the rectangle, yet
    // within the crossing tolerance of its sides.
    {"within the tolerance of a corner on inner cell boundaries",
     {{{0, 0}, {1, 0}, {0, 1}}, {{10, 10}, {20, 10}, {20, 30}, {10, 30}}, {{15, 4.99996}, {19, 2}, {19, 6}}},
     Vector(5, 14.99996, 0), Vector(-5, -5, 0), 8, 0, true},
    {"between far corners in clear view", {{{-10000, -10000}, {-9990, -10000}, {-9990, -9990}},
                                           {{9990, 9990}, {10000, 9990}, {10000, 10000}}},
     Vector(-10000, 10000, 0), Vector(10000, -10000, 0), 3, 4, false},
};

class SightQueriesTest : public testing_support::WorldTest {
protected:
    void makeWorld(const SegmentCase& c)
    {
        g_polys.clear();
        for (const Corners& corners : c.polygons) {
            addPolygon(corners);
        }
        g_start = c.start;
        g_goal = c.goal;
        testing_support::numberNodes();
    }
};

TEST_F(SightQueriesTest, SegmentsGetThePlainAnswerBothWays)
{
    for (const SegmentCase& c : SEGMENT_CASES) {
        makeWorld(c);
        const SightSnapshot snapshot(g_polys);
        const PolygonGrid grid(snapshot);
        SightQueries sight(snapshot, grid, g_start, g_goal);
        EXPECT_EQ(isBlocked(c.from, c.to), c.blocked) << c.what;
        EXPECT_EQ(isBlocked(c.to, c.from), c.blocked) << c.what << ", the other way";
        EXPECT_EQ(sight.isBlocked(c.from, c.to), c.blocked) << c.what << ", fast";
        EXPECT_EQ(sight.isBlocked(c.to, c.from), c.blocked) << c.what << ", fast, the other way";
        // Every other pair of the world too, one question after another, as a
        // build asks them.
        for (int a = 0; a < sight.nodeCount(); ++a) {
            for (int b = 0; b < sight.nodeCount(); ++b) {
                EXPECT_EQ(sight.isBlocked(a, b), isBlocked(a, b)) << c.what << ": nodes " << a << " and " << b;
            }
        }
    }
}

struct LinkRecord {
    int target;
    double cost;
    // NaN costs (from an end at NaN) count as equal.
    bool operator==(const LinkRecord& o) const
    {
        return target == o.target && (cost == o.cost || (std::isnan(cost) && std::isnan(o.cost)));
    }
};

std::vector<std::vector<LinkRecord>> allLinks()
{
    std::vector<std::vector<LinkRecord>> links;
    for (int i = 0; i < g_nodes.getLength(); ++i) {
        links.emplace_back();
        for (const Adjacency& link : g_nodes.get(i)->linksInOrder()) {
            links.back().push_back({link.target, link.cost});
        }
    }
    return links;
}

void expectSameGraph(const std::vector<std::vector<LinkRecord>>& expected, const std::string& what)
{
    const auto actual = allLinks();
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ASSERT_TRUE(actual[i] == expected[i]) << what << ": node " << i << " has other links";
    }
}

// buildGraph, and buildGraph with the pieces of its work done one at a time
// from the last to the first, build the plain builder's graph.
void expectTheReferenceGraph(const std::string& what)
{
    buildGraphStraightforward(programWorld(), g_nodes);
    const auto expected = allLinks();
    buildGraph();
    expectSameGraph(expected, what);
    // Three workers, taking the pieces in turn.
    buildGraph(WorkRunner{3, [](const BuildWork& work) {
                              for (int k = work.items - 1; k >= 0; --k) {
                                  work.run(k, k + 1, k % 3);
                              }
                          }});
    expectSameGraph(expected, what + ", pieces backwards");
}

Vector randomPoint(int range)
{
    return Vector(std::rand() % (2 * range + 1) - range, std::rand() % (2 * range + 1) - range, 0);
}

// Polygons scattered at random, overlapping one another.
void makeCrowdedWorld(int count)
{
    g_polys.clear();
    for (int k = 0; k < count; ++k) {
        auto* poly = new Poly(randRange(3, 6));
        shapePolygon(poly, randomPoint(300), randRange(5, 80));
        poly->computeBounds();
        g_polys.add(poly);
    }
}

TEST_F(SightQueriesTest, ProgramWorldsGetTheSameGraph)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        seedRandom(seed);
        std::srand(seed);
        clearObstacles();
        generateObstacles(-312, -149, 312, 149, 20);
        g_start = randomPoint(340);
        g_goal = randomPoint(340);
        expectTheReferenceGraph("program world, seed " + std::to_string(seed));
    }
}

TEST_F(SightQueriesTest, CrowdedWorldsGetTheSameGraph)
{
    // Up to 85 polygons, with the start and the goal anywhere: on corners,
    // inside polygons.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        seedRandom(seed);
        std::srand(seed);
        makeCrowdedWorld(5 + static_cast<int>(seed) * 2);
        g_start = seed % 3 == 0 ? g_polys.get(0)->getVertex(1) : randomPoint(320);
        g_goal = seed % 4 == 0 ? g_polys.get(1)->getVertex(0) : randomPoint(320);
        expectTheReferenceGraph("crowded world, seed " + std::to_string(seed));
    }
}

TEST_F(SightQueriesTest, AxisAlignedWorldsGetTheSameGraph)
{
    // Squares in rows and columns: many segments run exactly along sides and
    // through corners, where touching counts as crossing.
    for (int spacing : {10, 20, 25, 40}) {
        g_polys.clear();
        for (int row = -3; row <= 3; ++row) {
            for (int column = -3; column <= 3; ++column) {
                const double x = column * spacing;
                const double y = row * spacing;
                addPolygon({{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}});
            }
        }
        g_start = Vector(-3 * spacing - 5, -3 * spacing, 0);
        g_goal = Vector(3 * spacing + 10, 3 * spacing + 10, 0);
        expectTheReferenceGraph("squares " + std::to_string(spacing) + " apart");
    }
}

TEST_F(SightQueriesTest, UnusualPositionsGetTheSameGraph)
{
    // Squares that share corners, so that two nodes stand at one position,
    // ends and corners at NaN or infinity, and coordinates far beyond the
    // grid's range.
    const struct {
        const char* what;
        Vector start;
        Vector goal;
        Corners extra;
    } cases[] = {{"on shared corners", Vector(10, 10, 0), Vector(20, 0, 0), {{-15, -15}, {-8, -15}, {-8, -8}}},
                 {"start at NaN", Vector(NOT_A_NUMBER, 5, 0), Vector(35, 12, 0), {{-15, -15}, {-8, -15}, {-8, -8}}},
                 {"goal at infinity", Vector(-5, 3, 0), Vector(INFINITE, 0, 0), {{-15, -15}, {-8, -15}, {-8, -8}}},
                 {"a corner at NaN", Vector(-5, 3, 0), Vector(35, 12, 0), {{-15, -15}, {NOT_A_NUMBER, -15}, {-8, -8}}},
                 {"a corner at infinity", Vector(-5, 3, 0), Vector(35, 12, 0), {{-15, -15}, {-8, -15}, {-8, INFINITE}}},
                 {"far beyond the grid", Vector(-3e7, 1e7, 0), Vector(35, 12, 0), {{-15, -15}, {4e7, -15}, {-8, -8}}}};
    for (const auto& c : cases) {
        g_polys.clear();
        addPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        addPolygon({{10, 10}, {20, 10}, {20, 20}, {10, 20}});
        addPolygon({{20, 0}, {30, 0}, {30, 10}, {20, 10}});
        addPolygon(c.extra);
        g_start = c.start;
        g_goal = c.goal;
        expectTheReferenceGraph(c.what);
    }
}

} // namespace
