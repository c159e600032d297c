#include "graph/node_lookup.h"

#include "world/poly.h"

int nodePoly(const GenArray<GraphNode>& nodes, int index)
{
    const GraphNode* node = nodes.get(index);
    return node != nullptr ? node->getPoly() : -1;
}

Vector nodePosition(const WorldView& world, const GenArray<GraphNode>& nodes, int index)
{
    const GraphNode* node = nodes.get(index);
    if (node == nullptr) {
        return Vector();
    }
    if (node->getPoly() < 0) {
        return node->getVertex() == 0 ? world.start : world.goal;
    }
    // The builder makes corner nodes only for polygons that exist, and the
    // graph is rebuilt whenever they change; a stale index reads as the origin.
    const Poly* poly = world.obstacles.get(node->getPoly());
    return poly != nullptr ? poly->getVertex(node->getVertex()) : Vector();
}
