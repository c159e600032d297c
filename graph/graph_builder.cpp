#include "graph/graph_builder.h"

#include "app/globals.h"
#include "graph/contains_memo.h"
#include "graph/graph_node.h"
#include "graph/line_of_sight.h"
#include "graph/node_lookup.h"
#include "graph/sight_grid.h"
#include "graph/scene_sight.h"
#include "graph/sight_scene.h"
#include "world/poly.h"

namespace {

double distanceBetween(int a, int b)
{
    return (nodePosition(a) - nodePosition(b)).length();
}

// Stores the connection in both nodes with the same cost.
void connect(int from, int to)
{
    const double cost = distanceBetween(from, to);
    g_nodes.get(from)->addLink(to, cost);
    g_nodes.get(to)->addLink(from, cost);
}

void addNodes()
{
    g_nodes.add(new GraphNode(-1, 0));
    for (int i = 0; i < g_polys.getLength(); ++i) {
        const int count = g_polys.get(i)->getCount();
        for (int j = 0; j < count; ++j) {
            g_nodes.add(new GraphNode(i, j));
        }
    }
    g_nodes.add(new GraphNode(-1, 1));
}

void setDistancesToGoal()
{
    const int goal = g_nodes.getLength() - 1;
    for (int k = 0; k <= goal; ++k) {
        g_nodes.get(k)->setH(distanceBetween(k, goal));
    }
}

// A polygon is a run of consecutive nodes with one polygon index; the goal's
// -1 ends the last run.
void linkPerimeters()
{
    const int goal = g_nodes.getLength() - 1;
    int s = 1;
    while (s < goal) {
        const int first = s;
        const int p = nodePoly(s);
        while (nodePoly(s + 1) == p) {
            connect(s, s + 1);
            s = s + 1;
        }
        connect(s, first);
        s = s + 1;
    }
}

template <typename SightTest>
void linkSight(SightTest blocked)
{
    const int n = g_nodes.getLength();
    for (int m = 0; m < n - 1; ++m) {
        for (int k = m + 1; k < n; ++k) {
            if (!blocked(m, k)) {
                connect(m, k);
            }
        }
    }
}

void addNodesAndPerimeters()
{
    g_nodes.clear();
    addNodes();
    setDistancesToGoal();
    linkPerimeters();
}

} // namespace

void buildGraph()
{
    int corners = 0;
    for (int i = 0; i < g_polys.getLength(); ++i) {
        corners += g_polys.get(i)->getCount();
    }
    if (g_polys.getLength() >= BROAD_PHASE_FROM_POLYGONS || corners >= BROAD_PHASE_FROM_CORNERS) {
        buildGraphWithBroadPhase();
    } else {
        buildGraphOverEveryPolygon();
    }
}

void buildGraphOverEveryPolygon()
{
    // Made first: their arrays are then allocated before the old graph's many
    // small blocks are freed. A large allocation after that would have the
    // allocator merge all those blocks and carve the new graph's links out of
    // the merged memory, which cost about a tenth of a rebuild.
    const SightScene scene;
    SceneSight sight(scene);
    addNodesAndPerimeters();
    linkSight([&sight](int a, int b) { return sight.isBlocked(a, b); });
}

void buildGraphWithBroadPhase()
{
    // Made first, for the reason given above.
    const SightScene scene;
    SightGrid grid(scene);
    ContainsMemo polygonsOfEnds(scene);
    addNodesAndPerimeters();
    linkSight([&](int a, int b) { return isBlocked(a, b, scene, polygonsOfEnds, grid); });
}

void buildGraphStraightforward()
{
    addNodesAndPerimeters();
    linkSight([](int a, int b) { return isBlocked(a, b); });
}
