#include "app/frame_overlay.h"

#include <optional>

#include "graph/graph_node.h"
#include "graph/greedy_route.h"
#include "graph/route_overlay.h"
#include "graph/shortest_route.h"

namespace {
FrameOverlay g_overlay;
} // namespace

void setFrameOverlay(const FrameOverlay& overlay)
{
    g_overlay = overlay;
}

void drawFrameOverlay()
{
    if (g_overlay.shortestRoute) {
        if (const std::optional<Route> shortest = shortestRoute(0, g_nodes.getLength() - 1)) {
            drawShortestRoute(shortest->nodes);
        }
    }
    if (g_overlay.walkSteps >= 0) {
        drawWalkAfter(walkGreedily(0).nodes, g_overlay.walkSteps);
    }
}
