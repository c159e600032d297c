/*
 * Paints one whole frame in a fixed order, later layers covering earlier ones: background, axes,
 * cursor, markers, graph, greedy route, then the optional overlays. Routes are worked out afresh
 * from the nodes on each call, so no state is kept between frames.
 */
#include "frame/frame_drawing.h"

#include <optional>

#include "frame/graph_layer.h"
#include "frame/route_drawing.h"
#include "frame/route_overlay.h"
#include "graph/greedy_route.h"
#include "graph/shortest_route.h"
#include "render/canvas.h"
#include "render/palette.h"

namespace {

constexpr int AXIS_STEP = 10;
constexpr int CURSOR_INNER_RADIUS = 2;
constexpr int CURSOR_OUTER_RADIUS = 5;
constexpr int MARKER_RADIUS = 10;
constexpr int START_NODE = 0;

void drawOverlay(Canvas& canvas, const WorldView& world, const GenArray<GraphNode>& nodes, const FrameOverlay& overlay)
{
    if (overlay.shortestRoute) {
        // The route runs from node 0 to the last node, so the order of the nodes matters; when
        // there is none, nothing is drawn.
        if (const std::optional<Route> shortest = shortestRoute(nodes, START_NODE, nodes.getLength() - 1)) {
            drawShortestRoute(canvas, world, nodes, shortest->nodes);
        }
    }
    // Zero steps still draws the walk, standing at its start node; only a negative count turns it
    // off.
    if (overlay.walkSteps >= 0) {
        drawWalkAfter(canvas, world, nodes, walkGreedily(nodes, START_NODE).nodes, overlay.walkSteps);
    }
}

} // namespace

void drawFrame(Canvas& canvas, const WorldView& world, const GenArray<GraphNode>& nodes, int cursorX, int cursorY,
               const FrameOverlay& overlay)
{
    canvas.clear(BACKGROUND_COLOUR);
    canvas.drawAxes(AXIS_COLOUR, AXIS_STEP);
    canvas.drawCircle(cursorX, cursorY, CURSOR_INNER_RADIUS, CURSOR_COLOUR);
    canvas.drawCircle(cursorX, cursorY, CURSOR_OUTER_RADIUS, CURSOR_COLOUR);
    canvas.drawCircleAt(world.start, MARKER_RADIUS, START_COLOUR);
    canvas.drawCircleAt(world.goal, MARKER_RADIUS, GOAL_COLOUR);
    drawGraph(canvas, world, nodes);
    drawRoute(canvas, world, nodes, START_NODE);
    drawOverlay(canvas, world, nodes, overlay);
}
