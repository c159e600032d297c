#include "graph/graph_builder.h"

#include <vector>

#include "graph/graph_node.h"
#include "graph/line_of_sight.h"
#include "graph/node_lookup.h"
#include "graph/node_numbering.h"
#include "graph/polygon_grid.h"
#include "graph/sight_queries.h"
#include "graph/sight_snapshot.h"
#include "graph/straightforward_builder.h"
#include "world/world_state.h"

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

void addNodesAndPerimeters()
{
    g_nodes.clear();
    forEachNode(g_polys, [](int poly, int vertex) { g_nodes.add(new GraphNode(poly, vertex)); });
    setDistancesToGoal();
    linkPerimeters();
}

// For each node m, the nodes n > m that it sees, in increasing order.
std::vector<std::vector<int>> sightLinesOf(const SightSnapshot& snapshot, const PolygonGrid& grid,
                                           const RowRunner& runRows)
{
    const int nodes = snapshot.nodeCount();
    std::vector<std::vector<int>> seen(static_cast<std::size_t>(nodes));
    runRows(nodes - 1, [&](int first, int end) {
        SightQueries sight(snapshot, grid);
        for (int m = first; m < end; ++m) {
            std::vector<int>& row = seen[static_cast<std::size_t>(m)];
            for (int n = m + 1; n < nodes; ++n) {
                if (!sight.isBlocked(m, n)) {
                    row.push_back(n);
                }
            }
        }
    });
    return seen;
}

} // namespace

void buildGraph()
{
    buildGraph([](int rows, const RowTest& testRows) { testRows(0, rows); });
}

void buildGraph(const RowRunner& runRows)
{
    // Who sees whom is worked out from the snapshot of the world alone;
    // then the graph is replaced.
    const SightSnapshot snapshot;
    const PolygonGrid grid(snapshot);
    const std::vector<std::vector<int>> seen = sightLinesOf(snapshot, grid, runRows);
    addNodesAndPerimeters();
    for (int m = 0; m < snapshot.nodeCount() - 1; ++m) {
        for (const int n : seen[static_cast<std::size_t>(m)]) {
            connect(m, n);
        }
    }
}

void buildGraphStraightforward()
{
    addNodesAndPerimeters();
    const int n = g_nodes.getLength();
    for (int m = 0; m < n - 1; ++m) {
        for (int k = m + 1; k < n; ++k) {
            if (!isBlocked(m, k)) {
                connect(m, k);
            }
        }
    }
}
