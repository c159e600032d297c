
/*
 * Builds graphs over small hand-made worlds and seeded random ones, then reads the links back from
 * g_nodes. Node 0 is the start, the polygon corners follow in the order they were added, and the
 * goal is the last node. The tests depend on the order of links as well as their targets: a
 * corner's two sides come first, then what it sees by increasing index. The helpers copy links and
 * nodes into plain records, so a graph can still be compared after a rebuild has replaced it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/globals.h"
#include "app/program_graph.h"
#include "app/program_world.h"
#include "graph/graph_node.h"
#include "tests/support/world_fixture.h"
#include "world/poly.h"

namespace {

using testing_support::addPolygon;

struct Link {
    int target;
    double cost;
    // Costs are compared exactly, so a rebuild or a mirrored link must arrive at the very same
    // double.
    bool operator==(const Link& o) const { return target == o.target && cost == o.cost; }
};

std::vector<Link> linksOf(int node)
{
    std::vector<Link> links;
    for (const Adjacency& link : g_nodes.get(node)->linksInOrder()) {
        links.push_back({link.target, link.cost});
    }
    return links;
}

std::vector<int> targetsOf(int node)
{
    std::vector<int> targets;
    for (const Link& link : linksOf(node)) {
        targets.push_back(link.target);
    }
    return targets;
}

struct NodeRecord {
    int poly, vertex;
    double h;
    std::vector<Link> links;
    bool operator==(const NodeRecord& o) const
    {
        return poly == o.poly && vertex == o.vertex && h == o.h && links == o.links;
    }
};

// Holds values and no pointers into g_nodes, so the result stays valid when buildGraph runs again.
std::vector<NodeRecord> snapshot()
{
    std::vector<NodeRecord> nodes;
    for (int i = 0; i < g_nodes.getLength(); ++i) {
        const GraphNode* node = g_nodes.get(i);
        nodes.push_back({node->getPoly(), node->getVertex(), node->getH(), linksOf(i)});
    }
    return nodes;
}

class GraphBuilderTest : public testing_support::WorldTest {};

TEST_F(GraphBuilderTest, WithoutPolygonsOnlyTheStartAndGoalRemainUnlinked)
{
    buildGraph();
    ASSERT_EQ(g_nodes.getLength(), 2);
    // The fixture puts the start at (-200, 0) and the goal at (200, 0), so the estimate is the
    // straight distance, 400.
    EXPECT_EQ(g_nodes.get(0)->getH(), 400.0);
    EXPECT_EQ(g_nodes.get(1)->getH(), 0.0);
    EXPECT_EQ(g_nodes.get(0)->firstLink(), nullptr);
    EXPECT_EQ(g_nodes.get(1)->firstLink(), nullptr);

    // Even with both ends at one position, no link is made between them.
    g_start = g_goal;
    buildGraph();
    EXPECT_EQ(g_nodes.get(0)->getH(), 0.0);
    EXPECT_EQ(g_nodes.get(0)->firstLink(), nullptr);
}

TEST_F(GraphBuilderTest, ATriangleIsLinkedAroundThenBySight)
{
    addPolygon({{0, 50}, {30, 50}, {15, 80}}); // nodes 1, 2, 3
    buildGraph();
    ASSERT_EQ(g_nodes.getLength(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g_nodes.get(i)->getH(), (nodePosition(i) - g_goal).length());
    }
    // Each corner's two neighbours come first, then its sight links by index;
    // the start (-200, 0) and the goal (200, 0) see every corner.
    EXPECT_EQ(targetsOf(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(targetsOf(1), (std::vector<int>{2, 3, 0, 4}));
    EXPECT_EQ(targetsOf(2), (std::vector<int>{1, 3, 0, 4}));
    // Node 3 lists 2 before 1: this is the order that results from walking the sides 1-2, 2-3, 3-1
    // and linking both ends of each.
    EXPECT_EQ(targetsOf(3), (std::vector<int>{2, 1, 0, 4}));
    // The goal does not list node 0, although the triangle lies wholly above the line y = 0 and
    // nothing stands between the two.
    EXPECT_EQ(targetsOf(4), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(linksOf(1)[0].cost, 30.0);
}

TEST_F(GraphBuilderTest, ARebuildGivesTheSameGraph)
{
    seedRandom(11);
    generateObstacles(-312, -149, 312, 149, 20);
    buildGraph();
    const std::vector<NodeRecord> first = snapshot();
    // Nothing is cleared between the builds, so equality also shows that the second one replaces
    // the nodes instead of adding to them.
    buildGraph();
    EXPECT_EQ(snapshot(), first);
}

// On many program worlds: every link is held by both its nodes with equal
// cost, no node holds two links to one target or one to itself, and each
// polygon's first links run around its perimeter.
TEST_F(GraphBuilderTest, LinksAreSymmetricAndUnique)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        seedRandom(seed);
        // The start below is drawn directly from std::rand, so that generator is seeded here too
        // and a failing seed can be repeated.
        std::srand(seed);
        clearObstacles();
        generateObstacles(-312, -149, 312, 149, 20);
        g_start = Vector(std::rand() % 600 - 300, std::rand() % 300 - 150, 0);
        buildGraph();
        const int n = g_nodes.getLength();
        for (int i = 0; i < n; ++i) {
            std::vector<bool> seen(static_cast<std::size_t>(n), false);
            for (const Link& link : linksOf(i)) {
                ASSERT_NE(link.target, i);
                ASSERT_FALSE(seen[static_cast<std::size_t>(link.target)]) << "node " << i << " twice to " << link.target;
                seen[static_cast<std::size_t>(link.target)] = true;
                // Looks for the way back in the target's own list. A link found there with another
                // cost does not count.
                bool mirrored = false;
                for (const Link& back : linksOf(link.target)) {
                    mirrored = mirrored || (back.target == i && back.cost == link.cost);
                }
                ASSERT_TRUE(mirrored) << i << " -> " << link.target;
            }
            // The start and the goal have polygon -1 and no sides, so the rules about side links
            // apply to corners alone.
            if (nodePoly(i) >= 0) {
                const std::vector<int> targets = targetsOf(i);
                ASSERT_GE(targets.size(), 2u);
                EXPECT_EQ(nodePoly(targets[0]), nodePoly(i));
                EXPECT_EQ(nodePoly(targets[1]), nodePoly(i));
                // Begins at 3 because entries 0 and 1 are the sides, which need not be in index
                // order; the first pair compared is entries 2 and 3.
                for (std::size_t k = 3; k < targets.size(); ++k) {
                    EXPECT_LT(targets[k - 1], targets[k]) << "sight links by increasing index";
                }
            }
        }
    }
}

// The sides leaving (5, 5) cut through the square's boundary, yet they stay linked: sight is not
// what decides a polygon's own sides. The sight links after them must not reach the square's
// corners, nodes 1 to 4, from within it.
TEST_F(GraphBuilderTest, ACornerInsideAnotherPolygonKeepsItsSides)
{
    addPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}); // nodes 1-4
    addPolygon({{5, 5}, {20, 5}, {20, 20}});          // nodes 5-7; (5, 5) is inside
    buildGraph();
    const std::vector<int> targets = targetsOf(5);
    ASSERT_GE(targets.size(), 2u);
    EXPECT_EQ(targets[0], 6);
    EXPECT_EQ(targets[1], 7);
    for (std::size_t k = 2; k < targets.size(); ++k) {
        EXPECT_FALSE(targets[k] >= 1 && targets[k] <= 4) << "sees square corner " << targets[k];
    }
}

} // namespace
