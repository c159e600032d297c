#include "graph/route_overlay.h"

#include <cmath>

#include "graph/node_lookup.h"
#include "render/canvas.h"
#include "render/palette.h"

void drawShortestRoute(const std::vector<int>& nodes)
{
    for (std::size_t k = 1; k < nodes.size(); ++k) {
        const Vector from = nodePosition(nodes[k - 1]);
        const Vector to = nodePosition(nodes[k]);
        // The second pixel beside the line, across its longer extent.
        const bool steep = std::abs(to.getY() - from.getY()) > std::abs(to.getX() - from.getX());
        const Vector beside = steep ? Vector(1, 0, 0) : Vector(0, 1, 0);
        g_canvas->drawSegment(from, to, OVERLAY_COLOUR);
        g_canvas->drawSegment(from + beside, to + beside, OVERLAY_COLOUR);
    }
}
