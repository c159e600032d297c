/*
 * Covers a graph node on its own and the lookups that turn a node index into a polygon number or a
 * position. A node holds a polygon and a vertex number but no coordinates, so the position is
 * taken from g_polys, g_start or g_goal when asked for. The nodes are added by hand here, without
 * running the builder.
 */
#include "graph/graph_node.h"

#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/program_graph.h"
#include "app/program_world.h"
#include "tests/support/world_fixture.h"
#include "world/poly.h"

namespace {

using testing_support::addPolygon;

class GraphModelTest : public testing_support::WorldTest {};

TEST_F(GraphModelTest, NewNodeHasNoLinksAndTheUnsetEstimate)
{
    const GraphNode node(2, 1);
    EXPECT_EQ(node.getPoly(), 2);
    EXPECT_EQ(node.getVertex(), 1);
    EXPECT_EQ(node.getH(), 100000.0);
    EXPECT_EQ(node.firstLink(), nullptr);
}

TEST_F(GraphModelTest, TheFirstLinkToATargetKeepsItsCost)
{
    GraphNode node(-1, 0);
    EXPECT_TRUE(node.addLink(7, 3.5));
    // The second offer is refused although 1.0 is cheaper than 3.5: the first cost stands, and the
    // return value tells the caller that nothing was added.
    EXPECT_FALSE(node.addLink(7, 1.0));
    EXPECT_TRUE(node.addLink(8, 2.0));
    ListNode<Adjacency>* first = node.firstLink();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getData()->target, 7);
    EXPECT_EQ(first->getData()->cost, 3.5);
    ASSERT_NE(first->getNext(), nullptr);
    EXPECT_EQ(first->getNext()->getData()->target, 8);
    EXPECT_EQ(first->getNext()->getNext(), nullptr);
}

TEST_F(GraphModelTest, LookupsOutsideTheGraphGiveMinusOneAndTheOrigin)
{
    g_nodes.add(new GraphNode(-1, 0));
    g_nodes.add(new GraphNode(-1, 1));
    // With two nodes the valid indexes are 0 and 1, so these lie just outside either end. A
    // polygon of -1 is also what the start and goal give, so it does not by itself mean a bad
    // index.
    for (int index : {-1, 2}) {
        EXPECT_EQ(nodePoly(index), -1);
        EXPECT_EQ(nodePosition(index), Vector(0, 0, 0));
    }
}

TEST_F(GraphModelTest, PositionsAreReadAtEachCall)
{
    const int square = addPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    g_nodes.add(new GraphNode(-1, 0));
    g_nodes.add(new GraphNode(square, 2));
    g_nodes.add(new GraphNode(-1, 1));
    g_nodes.add(new GraphNode(-1, 5));

    EXPECT_EQ(nodePosition(0), Vector(-200, 0, 0));
    // Moving the start after its node was added must show at once, without a rebuild.
    g_start.setX(-50);
    g_start.setY(25);
    EXPECT_EQ(nodePosition(0), Vector(-50, 25, 0));
    EXPECT_EQ(nodePosition(1), Vector(10, 10, 0));
    EXPECT_EQ(nodePoly(1), square);
    EXPECT_EQ(nodePosition(2), Vector(200, 0, 0));
    // Any special node other than vertex 0 reads as the goal.
    EXPECT_EQ(nodePosition(3), Vector(200, 0, 0));
}

} // namespace
