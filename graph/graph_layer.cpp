/*
 * Walks g_nodes in index order and paints links, then dots, onto g_canvas, looking positions up
 * afresh at each draw.
 */
#include "graph/graph_layer.h"

#include "graph/graph_node.h"
#include "graph/node_lookup.h"
#include "render/canvas.h"
#include "render/palette.h"

namespace {
constexpr int NODE_RADIUS = 3;
} // namespace

void drawGraph()
{
    for (int i = 0; i < g_nodes.getLength(); ++i) {
        drawNodeLinks(i);
        // Links ending here were drawn from this node or a lower one, so the dot covers their
        // ends.
        g_canvas->drawCircleAt(nodePosition(i), NODE_RADIUS, NODE_COLOUR);
    }
}

void drawNodeLinks(int index)
{
    for (const Adjacency& link : g_nodes.get(index)->linksInOrder()) {
        if (link.target > index) {
            drawLink(index, link.target);
        }
    }
}

void drawLink(int a, int b)
{
    // Sight never links two corners of one polygon, so equal numbers there mean a side.
    const COLORREF colour = nodePoly(a) == nodePoly(b) ? SIDE_COLOUR : SIGHT_COLOUR;
    g_canvas->drawSegment(nodePosition(a), nodePosition(b), colour);
}
