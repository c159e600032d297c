#include "frame/route_overlay.h"

#include <algorithm>

#include "graph/node_lookup.h"
#include "render/canvas.h"
#include "render/palette.h"

namespace {

constexpr int CURRENT_NODE_RADIUS = 6;

// A segment two pixels wide: the line drawSegment draws, and the same line a
// pixel beside it, across the axis it steps along. Both are worked out on
// the whole pixels the line is drawn on: on the points themselves a nearly
// diagonal line could be judged steep the other way, and a point within a
// pixel of an axis would truncate to the same pixel once moved, leaving the
// line one pixel wide there.
void drawWideSegment(Canvas& canvas, const Vector& from, const Vector& to, COLORREF colour)
{
    const int x0 = static_cast<int>(from.getX());
    const int y0 = static_cast<int>(from.getY());
    const int x1 = static_cast<int>(to.getX());
    const int y1 = static_cast<int>(to.getY());
    const bool steep = absInt(y1 - y0) > absInt(x1 - x0);
    const int besideX = steep ? 1 : 0;
    const int besideY = steep ? 0 : 1;
    canvas.drawLine(x0, y0, x1, y1, colour);
    canvas.drawLine(x0 + besideX, y0 + besideY, x1 + besideX, y1 + besideY, colour);
}

void drawWideRoute(Canvas& canvas, const WorldView& world, const GenArray<GraphNode>& nodes,
                   const std::vector<int>& route, std::size_t count, COLORREF colour)
{
    for (std::size_t k = 1; k < count && k < route.size(); ++k) {
        drawWideSegment(canvas, nodePosition(world, nodes, route[k - 1]), nodePosition(world, nodes, route[k]),
                        colour);
    }
}

} // namespace

void drawShortestRoute(Canvas& canvas, const WorldView& world, const GenArray<GraphNode>& nodes,
                       const std::vector<int>& route)
{
    drawWideRoute(canvas, world, nodes, route, route.size(), OVERLAY_COLOUR);
}

void drawWalkAfter(Canvas& canvas, const WorldView& world, const GenArray<GraphNode>& nodes,
                   const std::vector<int>& walk, int steps)
{
    if (walk.empty() || steps < 0) {
        return;
    }
    const std::size_t at = std::min(walk.size() - 1, static_cast<std::size_t>(steps));
    const int current = walk[at];
    const Vector here = nodePosition(world, nodes, current);
    if (const GraphNode* node = nodes.get(current)) {
        for (const Adjacency& link : node->linksInOrder()) {
            canvas.drawSegment(here, nodePosition(world, nodes, link.target), WALK_LINK_COLOUR);
        }
    }
    drawWideRoute(canvas, world, nodes, walk, at + 1, WALK_COLOUR);
    if (at + 1 < walk.size()) {
        drawWideSegment(canvas, here, nodePosition(world, nodes, walk[at + 1]), WALK_NEXT_COLOUR);
    }
    canvas.drawCircleAt(here, CURRENT_NODE_RADIUS, WALK_COLOUR);
}
