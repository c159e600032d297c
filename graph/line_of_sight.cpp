#include "graph/line_of_sight.h"

#include "app/globals.h"
#include "graph/graph_node.h"
#include "graph/node_lookup.h"
#include "graph/sight_grid.h"
#include "world/poly.h"

namespace {

// The tests that need no look at the other polygons: the same polygon, or
// either node inside the other's polygon.
bool blockedByTheirPolygons(int a, int b, const Vector& posA, const Vector& posB)
{
    const int polyA = g_nodes.get(a)->getPoly();
    const int polyB = g_nodes.get(b)->getPoly();
    if (polyA == polyB) {
        return true;
    }
    if (polyB >= 0 && g_polys.get(polyB)->contains(posA)) {
        return true;
    }
    return polyA >= 0 && g_polys.get(polyA)->contains(posB);
}

} // namespace

bool isBlocked(int a, int b)
{
    const Vector posA = nodePosition(a);
    const Vector posB = nodePosition(b);
    if (blockedByTheirPolygons(a, b, posA, posB)) {
        return true;
    }
    for (int i = 0; i < g_polys.getLength(); ++i) {
        if (g_polys.get(i)->crossesSegment(posA, posB)) {
            return true;
        }
    }
    return false;
}

bool isBlocked(int a, int b, SightGrid& grid)
{
    const Vector posA = nodePosition(a);
    const Vector posB = nodePosition(b);
    return blockedByTheirPolygons(a, b, posA, posB)
        || grid.anyPolygonCrosses(posA, posB, g_nodes.get(a)->getPoly(), g_nodes.get(b)->getPoly());
}
