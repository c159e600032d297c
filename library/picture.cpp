// The program's picture of a world: its frame drawn in memory, as PNG bytes.
#include <cmath>
#include <stdexcept>

#include "frame/frame_drawing.h"
#include "graph/graph_builder.h"
#include "library/built_world.h"
#include "render/canvas.h"
#include "tools/png_file.h"

namespace tamrel {

namespace {

// The picture's points may lie anywhere, inside an obstacle too, but they
// must be numbers it can draw.
Vector drawablePoint(const Point& point, const char* which)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        throw InvalidPoint(which, std::nullopt, std::string("the ") + which + " is not a finite point");
    }
    return vectorOf(point);
}

} // namespace

std::vector<std::uint8_t> World::png(const Frame& frame) const
{
    const Vector start = drawablePoint(frame.start.value_or(built->start), "start");
    const Vector goal = drawablePoint(frame.goal.value_or(built->goal), "goal");
    // The picture draws the program's graph, which is made for any two
    // points: inside an obstacle or far off the picture.
    GenArray<GraphNode> nodes(10, 5);
    fillGraph(QueryGraph(built->sight, start, goal, QueryGraph::Ends::NeverJoined), nodes);
    Canvas canvas(built->size.width, built->size.height);
    drawFrame(canvas, ::World{built->polys(), start, goal}, nodes, frame.cursorX, frame.cursorY,
              FrameOverlay{frame.shortestRoute, frame.walkSteps});
    std::string error;
    std::vector<unsigned char> png = png_file::encode(canvas.capture(), error);
    if (png.empty()) {
        throw std::runtime_error("the picture cannot be made: " + error);
    }
    return png;
}

} // namespace tamrel
