#include "graph/graph_layer.h"

#include "app/globals.h"
#include "graph/graph_node.h"
#include "graph/node_lookup.h"
#include "render/canvas.h"

namespace {
constexpr COLORREF SIDE_COLOUR = 0x0000BB;
constexpr COLORREF SIGHT_COLOUR = 0xDCDCDC;
constexpr COLORREF NODE_COLOUR = 0x000000;
constexpr int NODE_RADIUS = 3;
} // namespace

void drawGraph()
{
    for (int i = 0; i < g_nodes.getLength(); ++i) {
        drawNodeLinks(i);
        g_canvas->drawCircleAt(nodePosition(i), NODE_RADIUS, NODE_COLOUR);
    }
}

void drawNodeLinks(int index)
{
    const GraphNode* node = g_nodes.get(index);
    for (ListNode<Adjacency>* link = node->firstLink(); link != nullptr; link = link->getNext()) {
        const int target = link->getData()->target;
        if (target > index) {
            drawLink(index, target);
        }
    }
}

void drawLink(int a, int b)
{
    const COLORREF colour = nodePoly(a) == nodePoly(b) ? SIDE_COLOUR : SIGHT_COLOUR;
    g_canvas->drawSegment(nodePosition(a), nodePosition(b), colour);
}
