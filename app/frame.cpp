#include "app/frame.h"

#include "app/frame_overlay.h"
#include "app/globals.h"
#include "graph/graph_layer.h"
#include "graph/greedy_route.h"
#include "render/canvas.h"
#include "render/palette.h"
#include "world/world_state.h"

namespace {
constexpr int AXIS_STEP = 10;
constexpr int CURSOR_INNER_RADIUS = 2;
constexpr int CURSOR_OUTER_RADIUS = 5;
constexpr int MARKER_RADIUS = 10;
constexpr int START_NODE = 0;
} // namespace

void renderFrame()
{
    if (g_canvas == nullptr) {
        return;
    }
    g_canvas->clear(BACKGROUND_COLOUR);
    g_canvas->drawAxes(AXIS_COLOUR, AXIS_STEP);
    g_canvas->drawCircle(g_cursorX, g_cursorY, CURSOR_INNER_RADIUS, CURSOR_COLOUR);
    g_canvas->drawCircle(g_cursorX, g_cursorY, CURSOR_OUTER_RADIUS, CURSOR_COLOUR);
    g_canvas->drawCircleAt(g_start, MARKER_RADIUS, START_COLOUR);
    g_canvas->drawCircleAt(g_goal, MARKER_RADIUS, GOAL_COLOUR);
    drawGraph();
    drawRoute(START_NODE);
    drawFrameOverlay();
    g_canvas->present();
}
