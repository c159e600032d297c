/*
 * Draws the graph in node order, colouring each link by whether its two ends belong to the same
 * polygon.
 */
#include "frame/graph_layer.h"

#include "graph/node_lookup.h"
#include "render/canvas.h"
#include "render/palette.h"

namespace {
constexpr int NODE_RADIUS = 3;
} // namespace

void drawGraph(Canvas& canvas, const WorldView& world, const GenArray<GraphNode>& nodes)
{
    for (int i = 0; i < nodes.getLength(); ++i) {
        drawNodeLinks(canvas, world, nodes, i);
        // The links that end at this node come from lower nodes or were drawn just now, so the dot
        // covers their ends.
        canvas.drawCircleAt(nodePosition(world, nodes, i), NODE_RADIUS, NODE_COLOUR);
    }
}

void drawNodeLinks(Canvas& canvas, const WorldView& world, const GenArray<GraphNode>& nodes, int index)
{
    for (const Adjacency& link : nodes.get(index)->linksInOrder()) {
        // A link between 2 and 5 is drawn from node 2 and skipped at 5.
        if (link.target > index) {
            drawLink(canvas, world, nodes, index, link.target);
        }
    }
}

void drawLink(Canvas& canvas, const WorldView& world, const GenArray<GraphNode>& nodes, int a, int b)
{
    const COLORREF colour = nodePoly(nodes, a) == nodePoly(nodes, b) ? SIDE_COLOUR : SIGHT_COLOUR;
    canvas.drawSegment(nodePosition(world, nodes, a), nodePosition(world, nodes, b), colour);
}
