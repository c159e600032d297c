// The one seam between the web page's scripts (web/page) and the program:
// the page's state beside the frame, the world out and in, the changes the
// Explore panel makes to it, and what is drawn over the frame. The page
// calls these while the program waits for input; each change builds the
// graph again and shows the frame, as a click does, and brings back the
// state the change leaves (web/page_state.h), routes' figures included when
// asked for, so that one call does a change's whole work. Texts returned stay
// valid until the next call.
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <random>
#include <string>

#include "app/globals.h"
#include "app/program_graph.h"
#include "app/frame.h"
#include "app/frame_overlay.h"
#include "render/canvas.h"
#include "web/page_state.h"
#include "web/world_limits.h"
#include "web/world_text.h"
#include "world/world_edits.h"

namespace {

const char* kept(std::string text)
{
    static std::string keeper;
    keeper = std::move(text);
    return keeper.c_str();
}

const int* rebuildAndShow(int withFigures)
{
    page::worldEdited();
    buildGraph();
    renderFrame();
    return page::stateNow(withFigures != 0);
}

// Add's own numbers, so that the program's sequence of worlds is not
// shifted; the same first obstacle added to the same world on every visit.
const RandomDraw& addingDraw()
{
    static std::mt19937 generator(1);
    static const RandomDraw draw = [] { return static_cast<int>(generator() >> 1); };
    return draw;
}

} // namespace

extern "C" {

// The page's state now (web/page_state.h), the routes' figures only when
// `withFigures` is not 0.
EMSCRIPTEN_KEEPALIVE const int* tamrelPageState(int withFigures)
{
    return page::stateNow(withFigures != 0);
}

// Draws the shortest route (when `shortest` is not 0) and the greedy walk
// after `walkSteps` steps (none when negative) over the frame from now on.
EMSCRIPTEN_KEEPALIVE void tamrelShowOverlay(int shortest, int walkSteps)
{
    setFrameOverlay(FrameOverlay{shortest != 0, walkSteps});
    renderFrame();
}

EMSCRIPTEN_KEEPALIVE const char* tamrelWorldText()
{
    return kept(explore::worldText());
}

// Empty when the world was opened and shown; otherwise why not, as JSON:
// the message, and whether the text was no world's at all ("format"), with
// the world left as it was.
EMSCRIPTEN_KEEPALIVE const char* tamrelOpenWorld(const char* text, const char* source)
{
    bool aboutTheFormat = false;
    const std::string problem = explore::openWorld(text, source, &aboutTheFormat);
    if (problem.empty()) {
        page::worldEdited();
        renderFrame();
        return "";
    }
    return kept(nlohmann::json{{"message", problem}, {"format", aboutTheFormat}}.dump());
}

EMSCRIPTEN_KEEPALIVE int tamrelObstacleAt(int x, int y)
{
    return obstacleAt(g_polys, Vector(x, y, 0));
}

EMSCRIPTEN_KEEPALIVE const int* tamrelMoveObstacle(int index, int dx, int dy, int withFigures)
{
    moveObstacle(g_polys, index, dx, dy);
    return rebuildAndShow(withFigures);
}

EMSCRIPTEN_KEEPALIVE const int* tamrelRemoveObstacle(int index, int withFigures)
{
    removeObstacle(g_polys, index);
    return rebuildAndShow(withFigures);
}

// The start (`which` 0) or the goal (1) moved to (x, y).
EMSCRIPTEN_KEEPALIVE const int* tamrelMovePoint(int which, int x, int y, int withFigures)
{
    Vector& point = which == 0 ? g_start : g_goal;
    point.setX(x);
    point.setY(y);
    return rebuildAndShow(withFigures);
}

// The state after one more obstacle; null when none fitted, or when the
// one that fitted would make the world larger than the page takes.
EMSCRIPTEN_KEEPALIVE const int* tamrelAddObstacle(int withFigures)
{
    if (g_canvas == nullptr
        || !addObstacleWhereItFits(g_polys, g_start, g_goal, g_canvas->getHalfWidth(), g_canvas->getHalfHeight(),
                                   addingDraw())) {
        return nullptr;
    }
    if (cornerCount(g_polys) > explore::LARGEST_WORLD_CORNERS) {
        removeObstacle(g_polys, g_polys.getLength() - 1);
        return nullptr;
    }
    return rebuildAndShow(withFigures);
}

} // extern "C"
