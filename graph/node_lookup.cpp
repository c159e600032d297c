#include "graph/node_lookup.h"

#include "graph/graph_node.h"
#include "world/poly.h"
#include "world/world_state.h"

int nodePoly(int index)
{
    const GraphNode* node = g_nodes.get(index);
    return node != nullptr ? node->getPoly() : -1;
}

Vector nodePosition(int index)
{
    const GraphNode* node = g_nodes.get(index);
    if (node == nullptr) {
        return Vector();
    }
    if (node->getPoly() < 0) {
        return node->getVertex() == 0 ? g_start : g_goal;
    }
    // The builder makes corner nodes only for polygons that exist, and the
    // graph is rebuilt whenever they change; a stale index reads as the origin.
    const Poly* poly = g_polys.get(node->getPoly());
    return poly != nullptr ? poly->getVertex(node->getVertex()) : Vector();
}
