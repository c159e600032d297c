/*
 * Converts between the program's global world and the text of a world file. Saving reads the
 * globals as they stand, with the canvas giving the size. Opening parses into a local description,
 * puts that through the checks, and then replaces the obstacles, the start, the goal and the
 * cursor. Refusals come back as messages and are returned before a global changes.
 */
#include "web/world_text.h"

#include <new>

#include "app/program_graph.h"
#include "app/program_world.h"
#include "app/globals.h"
#include "render/canvas.h"
#include "web/world_limits.h"
#include "world_file/world_reader.h"
#include "world_file/world_writer.h"
#include "world/world_rules.h"

namespace explore {
namespace {

Vector vectorOf(const world_file::Point& point)
{
    return Vector(point.x, point.y, 0);
}

} // namespace

std::string worldText()
{
    return world_file::worldJsonText(
        programWorld(), world_file::WorldSetting{{g_canvas->getWidth(), g_canvas->getHeight()}, g_cursorX, g_cursorY, {}});
}

std::string openWorld(const std::string& text, const std::string& source, bool* aboutTheFormat)
{
    // Cleared before the first return, so a missing canvas, a wrong size or too many corners reads
    // as false; the BadWorld handler alone sets it.
    if (aboutTheFormat != nullptr) {
        *aboutTheFormat = false;
    }
    if (g_canvas == nullptr) {
        return source + ": the program has no drawing area yet";
    }
    world_file::WorldDescription world;
    try {
        world = world_file::readWorld(text, source);
    } catch (const world_file::BadWorld& problem) {
        if (aboutTheFormat != nullptr) {
            *aboutTheFormat = true;
        }
        return problem.what();
    } catch (const std::bad_alloc&) {
        return source + ": too large for this page's memory";
    }
    const int width = g_canvas->getWidth();
    const int height = g_canvas->getHeight();
    // A file that gives no size passes for whatever drawing area there is.
    if (world.size && (world.size->width != width || world.size->height != height)) {
        return source + ": the world is drawn for " + std::to_string(world.size->width) + " x "
            + std::to_string(world.size->height) + " pixels, this drawing area is " + std::to_string(width)
            + " x " + std::to_string(height);
    }
    std::size_t corners = 0;
    for (const std::vector<world_file::Point>& polygon : world.polygons) {
        corners += polygon.size();
    }
    if (corners > static_cast<std::size_t>(LARGEST_WORLD_CORNERS)) {
        return source + ": the world has " + std::to_string(corners) + " corners; this page opens worlds of up to "
            + std::to_string(LARGEST_WORLD_CORNERS) + ", which it redraws fast enough while one is dragged";
    }
    // The last refusal is behind: the globals change from here on, and the graph is built once the
    // obstacles and both points are in place.
    clearObstacles();
    world_file::addPolygons(world, g_polys);
    g_start = world.start ? vectorOf(*world.start) : initialStart();
    g_goal = world.goal ? vectorOf(*world.goal) : initialGoal();
    // The casts drop the fraction towards zero: 12.9 becomes 12 and -12.9 becomes -12.
    g_cursorX = world.cursor ? static_cast<int>(world.cursor->x) : 0;
    g_cursorY = world.cursor ? static_cast<int>(world.cursor->y) : 0;
    buildGraph();
    return "";
}

} // namespace explore
