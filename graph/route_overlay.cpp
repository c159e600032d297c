/*
 * Draws routes over a frame as two-pixel segments between node positions looked up in the world. A
 * shortest route is drawn whole, while a walk is drawn up to a given step, with the links of its
 * current node beneath and the next step and a ring on top.
 */
#include "graph/route_overlay.h"

#include <algorithm>
#include <cmath>

#include "graph/node_lookup.h"
#include "render/canvas.h"
#include "render/palette.h"

namespace {

constexpr int CURRENT_NODE_RADIUS = 6;

// A segment two pixels wide: the second pixel beside the line, across its
// longer extent.
void drawWideSegment(Canvas& canvas, const Vector& from, const Vector& to, COLORREF colour)
{
    const bool steep = std::abs(to.getY() - from.getY()) > std::abs(to.getX() - from.getX());
    const Vector beside = steep ? Vector(1, 0, 0) : Vector(0, 1, 0);
    canvas.drawSegment(from, to, colour);
    canvas.drawSegment(from + beside, to + beside, colour);
}

void drawWideRoute(Canvas& canvas, const World& world, const GenArray<GraphNode>& nodes,
                   const std::vector<int>& route, std::size_t count, COLORREF colour)
{
    // Each segment ends at node k, so a route of fewer than two nodes draws nothing.
    for (std::size_t k = 1; k < count && k < route.size(); ++k) {
        drawWideSegment(canvas, nodePosition(world, nodes, route[k - 1]), nodePosition(world, nodes, route[k]),
                        colour);
    }
}

} // namespace

void drawShortestRoute(Canvas& canvas, const World& world, const GenArray<GraphNode>& nodes,
                       const std::vector<int>& route)
{
    drawWideRoute(canvas, world, nodes, route, route.size(), OVERLAY_COLOUR);
}

void drawWalkAfter(Canvas& canvas, const World& world, const GenArray<GraphNode>& nodes,
                   const std::vector<int>& walk, int steps)
{
    if (walk.empty() || steps < 0) {
        return;
    }
    // Steps past the end stop at the last node: 9 steps on a walk of 4 nodes give 3. The empty
    // walk has to be turned away first, as size() - 1 would wrap around.
    const std::size_t at = std::min(walk.size() - 1, static_cast<std::size_t>(steps));
    const int current = walk[at];
    const Vector here = nodePosition(world, nodes, current);
    if (const GraphNode* node = nodes.get(current)) {
        for (const Adjacency& link : node->linksInOrder()) {
            canvas.drawSegment(here, nodePosition(world, nodes, link.target), WALK_LINK_COLOUR);
        }
    }
    // The first at + 1 nodes make the at segments already walked.
    drawWideRoute(canvas, world, nodes, walk, at + 1, WALK_COLOUR);
    if (at + 1 < walk.size()) {
        drawWideSegment(canvas, here, nodePosition(world, nodes, walk[at + 1]), WALK_NEXT_COLOUR);
    }
    canvas.drawCircleAt(here, CURRENT_NODE_RADIUS, WALK_COLOUR);
}
