/*
 * Decides whether sight between two nodes is blocked, trying the polygon indices and containment
 * before it scans the sides of every polygon.
 */
#include "graph/line_of_sight.h"

#include "graph/node_lookup.h"
#include "world/poly.h"

bool isBlocked(const WorldView& world, const GenArray<GraphNode>& nodes, int a, int b)
{
    const Vector posA = nodePosition(world, nodes, a);
    const Vector posB = nodePosition(world, nodes, b);
    const int polyA = nodes.get(a)->getPoly();
    const int polyB = nodes.get(b)->getPoly();
    // The start and the goal both carry -1, so they count as blocked even with nothing between
    // them.
    if (polyA == polyB) {
        return true;
    }
    if (polyB >= 0 && world.obstacles.get(polyB)->contains(posA)) {
        return true;
    }
    if (polyA >= 0 && world.obstacles.get(polyA)->contains(posB)) {
        return true;
    }
    for (int i = 0; i < world.obstacles.getLength(); ++i) {
        if (world.obstacles.get(i)->crossesSegment(posA, posB)) {
            return true;
        }
    }
    return false;
}
