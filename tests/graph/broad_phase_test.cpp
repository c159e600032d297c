// The fast ways of testing line of sight change nothing: on many random
// worlds the graph of the builder over a copy of the geometry, and that of the
// broad phase, are the same, link for link and in the same order, as the one
// the plain loop over every polygon builds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "app/globals.h"
#include "graph/graph_builder.h"
#include "graph/graph_node.h"
#include "tests/support/world_fixture.h"
#include "world/obstacles.h"
#include "world/poly.h"

namespace {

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
        for (auto* l = g_nodes.get(i)->firstLink(); l != nullptr; l = l->getNext()) {
            links.back().push_back({l->getData()->target, l->getData()->cost});
        }
    }
    return links;
}

void expectSameGraphBothWays(const std::string& what)
{
    buildGraphStraightforward();
    const auto expected = allLinks();
    const struct {
        const char* name;
        void (*build)();
    } builders[] = {{"over every polygon", buildGraphOverEveryPolygon}, {"broad phase", buildGraphWithBroadPhase}};
    for (const auto& builder : builders) {
        builder.build();
        const auto actual = allLinks();
        ASSERT_EQ(actual.size(), expected.size()) << what << ", " << builder.name;
        for (std::size_t i = 0; i < actual.size(); ++i) {
            ASSERT_TRUE(actual[i] == expected[i]) << what << ", " << builder.name << ": node " << i << " has other links";
        }
    }
}

Vector randomPoint(int range)
{
    return Vector(std::rand() % (2 * range + 1) - range, std::rand() % (2 * range + 1) - range, 0);
}

// Polygons scattered at random, overlapping one another, with the start and
// the goal anywhere, on corners or inside polygons.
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

class BroadPhaseTest : public testing_support::WorldTest {};

TEST_F(BroadPhaseTest, ProgramWorldsGetTheSameGraph)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::srand(seed);
        clearObstacles();
        generateObstacles(-312, -149, 312, 149, 20);
        g_start = randomPoint(340);
        g_goal = randomPoint(340);
        expectSameGraphBothWays("program world, seed " + std::to_string(seed));
    }
}

TEST_F(BroadPhaseTest, CrowdedWorldsGetTheSameGraph)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::srand(seed);
        makeCrowdedWorld(5 + static_cast<int>(seed) * 2);
        g_start = seed % 3 == 0 ? g_polys.get(0)->getVertex(1) : randomPoint(320);
        g_goal = seed % 4 == 0 ? g_polys.get(1)->getVertex(0) : randomPoint(320);
        expectSameGraphBothWays("crowded world, seed " + std::to_string(seed));
    }
}

TEST_F(BroadPhaseTest, AxisAlignedWorldsGetTheSameGraph)
{
    // Squares in rows and columns: many segments run exactly along sides and
    // through corners, where touching counts as crossing.
    for (int spacing : {20, 25, 40}) {
        g_polys.clear();
        for (int row = -3; row <= 3; ++row) {
            for (int column = -3; column <= 3; ++column) {
                const double x = column * spacing;
                const double y = row * spacing;
                testing_support::addPolygon({{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}});
            }
        }
        g_start = Vector(-3 * spacing - 5, -3 * spacing, 0);
        g_goal = Vector(3 * spacing + 10, 3 * spacing + 10, 0);
        expectSameGraphBothWays("squares " + std::to_string(spacing) + " apart");
    }
}

TEST_F(BroadPhaseTest, UnusualPositionsGetTheSameGraph)
{
    // Squares that share corners, so that two nodes stand at one position,
    // and ends at NaN or infinity, which no comparison or crossing can place.
    const double far = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        Vector start;
        Vector goal;
    } cases[] = {{"on shared corners", Vector(10, 10, 0), Vector(20, 0, 0)},
                 {"start at NaN", Vector(nan, 5, 0), Vector(35, 12, 0)},
                 {"goal at infinity", Vector(-5, 3, 0), Vector(far, 0, 0)}};
    for (const auto& c : cases) {
        g_polys.clear();
        testing_support::addPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        testing_support::addPolygon({{10, 10}, {20, 10}, {20, 20}, {10, 20}});
        testing_support::addPolygon({{20, 0}, {30, 0}, {30, 10}, {20, 10}});
        testing_support::addPolygon({{-15, -15}, {-8, -15}, {-8, -8}});
        g_start = c.start;
        g_goal = c.goal;
        expectSameGraphBothWays(c.what);
    }
}

} // namespace
