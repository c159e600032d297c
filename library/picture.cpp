// The program's picture of a world: its frame drawn in memory, as PNG bytes.
#include <cmath>
#include <stdexcept>

#include "frame/frame_drawing.h"
#include "graph/graph_builder.h"
#include "library/built_world.h"
#include "render/canvas.h"
#include "files/png_file.h"

namespace tamrel {

namespace {

// The picture is drawn in whole pixels held in int: within this many units
// of the origin a point, and the difference of any two, fit.
constexpr double DRAWABLE_LIMIT = 1e9;
const char* const BEYOND_DRAWING = "lies beyond +-1e9, where the picture cannot draw";

bool drawable(double coordinate)
{
    return std::fabs(coordinate) <= DRAWABLE_LIMIT;
}

// The picture's points may lie anywhere, inside an obstacle too, but they
// must be numbers it can draw.
Vector drawablePoint(const Point& point, const char* which)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        throw InvalidPoint(which, std::nullopt, std::string("the ") + which + " is not a finite point");
    }
    if (!drawable(point.x) || !drawable(point.y)) {
        throw InvalidPoint(which, std::nullopt, std::string("the ") + which + " " + BEYOND_DRAWING);
    }
    return vectorOf(point);
}

void checkDrawable(const GenArray<Poly>& polys, const Frame& frame)
{
    for (int i = 0; i < polys.getLength(); ++i) {
        const Poly& poly = *polys.get(i);
        for (int k = 0; k < poly.getCount(); ++k) {
            if (!drawable(poly.getVertex(k).getX()) || !drawable(poly.getVertex(k).getY())) {
                throw InvalidObstacle(static_cast<std::size_t>(i),
                                      "its corner " + std::to_string(k) + " " + BEYOND_DRAWING);
            }
        }
    }
    if (!drawable(frame.cursorX) || !drawable(frame.cursorY)) {
        throw std::invalid_argument(std::string("the cursor ") + BEYOND_DRAWING);
    }
}

} // namespace

std::vector<std::uint8_t> World::png(const Frame& frame) const
{
    const Vector start = drawablePoint(frame.start.value_or(built->start), "start");
    const Vector goal = drawablePoint(frame.goal.value_or(built->goal), "goal");
    checkDrawable(built->polys("png"), frame);
    // The picture draws the program's graph, which is made for any two
    // points: inside an obstacle or far off the picture.
    GenArray<GraphNode> nodes(10, 5);
    fillGraph(QueryGraph(built->sight(), start, goal, QueryGraph::Ends::NeverJoined), nodes);
    Canvas canvas(built->size.width, built->size.height);
    drawFrame(canvas, ::WorldView{built->polys("png"), start, goal}, nodes, frame.cursorX, frame.cursorY,
              FrameOverlay{frame.shortestRoute, frame.walkSteps});
    std::string error;
    std::vector<unsigned char> png = png_file::encode(canvas.capture(), error);
    if (png.empty()) {
        throw std::runtime_error("the picture cannot be made: " + error);
    }
    return png;
}

} // namespace tamrel
