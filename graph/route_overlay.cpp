#include "graph/route_overlay.h"

#include <algorithm>
#include <cmath>

#include "graph/graph_node.h"
#include "graph/node_lookup.h"
#include "render/canvas.h"
#include "render/palette.h"

namespace {

constexpr int CURRENT_NODE_RADIUS = 6;

// A segment two pixels wide: the second pixel beside the line, across its
// longer extent.
void drawWideSegment(const Vector& from, const Vector& to, COLORREF colour)
{
    const bool steep = std::abs(to.getY() - from.getY()) > std::abs(to.getX() - from.getX());
    const Vector beside = steep ? Vector(1, 0, 0) : Vector(0, 1, 0);
    g_canvas->drawSegment(from, to, colour);
    g_canvas->drawSegment(from + beside, to + beside, colour);
}

void drawWideRoute(const std::vector<int>& nodes, std::size_t count, COLORREF colour)
{
    for (std::size_t k = 1; k < count && k < nodes.size(); ++k) {
        drawWideSegment(nodePosition(nodes[k - 1]), nodePosition(nodes[k]), colour);
    }
}

} // namespace

void drawShortestRoute(const std::vector<int>& nodes)
{
    drawWideRoute(nodes, nodes.size(), OVERLAY_COLOUR);
}

void drawWalkAfter(const std::vector<int>& walk, int steps)
{
    if (walk.empty() || steps < 0) {
        return;
    }
    const std::size_t at = std::min(walk.size() - 1, static_cast<std::size_t>(steps));
    const int current = walk[at];
    const Vector here = nodePosition(current);
    if (const GraphNode* node = g_nodes.get(current)) {
        for (const Adjacency& link : node->linksInOrder()) {
            g_canvas->drawSegment(here, nodePosition(link.target), WALK_LINK_COLOUR);
        }
    }
    drawWideRoute(walk, at + 1, WALK_COLOUR);
    if (at + 1 < walk.size()) {
        drawWideSegment(here, nodePosition(walk[at + 1]), WALK_NEXT_COLOUR);
    }
    g_canvas->drawCircleAt(here, CURRENT_NODE_RADIUS, WALK_COLOUR);
}
