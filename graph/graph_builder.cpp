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

// For each node, the nodes numbered after it that it sees, in increasing order.
// A worker's own SightQueries, whose memory of the last questions makes the
// next ones quicker. Each on a cache line of its own: every question writes
// to it, and workers side by side would take the line from each other.
struct alignas(64) WorkerSight {
    SightQueries sight;
};

std::vector<std::vector<int>> sightLinesOf(const SightSnapshot& snapshot, const PolygonGrid& grid,
                                           const WorkRunner& runner)
{
    const int nodes = snapshot.nodeCount();
    std::vector<std::vector<int>> seen(static_cast<std::size_t>(nodes));
    std::vector<WorkerSight> sights(static_cast<std::size_t>(runner.workers), WorkerSight{SightQueries(snapshot, grid)});
    runner.share(BuildWork{nodes - 1, [&](int first, int end, int worker) {
                               SightQueries& sight = sights[static_cast<std::size_t>(worker)].sight;
                               for (int m = first; m < end; ++m) {
                                   std::vector<int>& row = seen[static_cast<std::size_t>(m)];
                                   for (int n = m + 1; n < nodes; ++n) {
                                       if (!sight.isBlocked(m, n)) {
                                           row.push_back(n);
                                       }
                                   }
                               }
                           }});
    return seen;
}

// For each node, the nodes numbered before it that see it, in increasing order.
std::vector<std::vector<int>> seenFromBelow(const std::vector<std::vector<int>>& seen)
{
    std::vector<std::vector<int>> below(seen.size());
    for (std::size_t m = 0; m < seen.size(); ++m) {
        for (const int n : seen[m]) {
            below[static_cast<std::size_t>(n)].push_back(static_cast<int>(m));
        }
    }
    return below;
}

// Node k's sight links: to the nodes before it that see it, then to those
// after it that it sees. The cost is measured from the lower node to the
// higher, as at the other end.
void addSightLinks(int k, const std::vector<int>& before, const std::vector<int>& after)
{
    GraphNode* node = g_nodes.get(k);
    for (const int m : before) {
        node->addLink(m, distanceBetween(m, k));
    }
    for (const int n : after) {
        node->addLink(n, distanceBetween(k, n));
    }
}

} // namespace

void buildGraph()
{
    buildGraph(WorkRunner{1, [](const BuildWork& work) { work.run(0, work.items, 0); }});
}

// Who sees whom is worked out from the snapshot of the world alone; then the
// graph is replaced. Node k's sight links come in the order in which the
// pairs (m, n), m < n, reach it: first those from the nodes before it, then
// those to the nodes after it, each by increasing index.
void buildGraph(const WorkRunner& runner)
{
    const SightSnapshot snapshot;
    const PolygonGrid grid(snapshot);
    const std::vector<std::vector<int>> seen = sightLinesOf(snapshot, grid, runner);
    const std::vector<std::vector<int>> below = seenFromBelow(seen);
    addNodesAndPerimeters();
    runner.share(BuildWork{snapshot.nodeCount(), [&](int first, int end, int) {
                               for (int k = first; k < end; ++k) {
                                   const auto at = static_cast<std::size_t>(k);
                                   addSightLinks(k, below[at], seen[at]);
                               }
                           }});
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
