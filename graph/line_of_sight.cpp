#include "graph/line_of_sight.h"

#include "graph/graph_node.h"
#include "graph/node_lookup.h"
#include "world/poly.h"
#include "world/world_state.h"

bool isBlocked(int a, int b)
{
    const Vector posA = nodePosition(a);
    const Vector posB = nodePosition(b);
    const int polyA = g_nodes.get(a)->getPoly();
    const int polyB = g_nodes.get(b)->getPoly();
    if (polyA == polyB) {
        return true;
    }
    if (polyB >= 0 && g_polys.get(polyB)->contains(posA)) {
        return true;
    }
    if (polyA >= 0 && g_polys.get(polyA)->contains(posB)) {
        return true;
    }
    for (int i = 0; i < g_polys.getLength(); ++i) {
        if (g_polys.get(i)->crossesSegment(posA, posB)) {
            return true;
        }
    }
    return false;
}
