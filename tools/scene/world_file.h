// Worlds read from JSON: {"start": [x, y], "goal": [x, y], "polygons": [...]}.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/scene/scene_options.h"

namespace scene {

struct WorldDescription {
    std::optional<Point> start;
    std::optional<Point> goal;
    // Each polygon's corners, counter-clockwise.
    std::vector<std::vector<Point>> polygons;
};

// Reads and checks a world from the text of its JSON. `source` names the input in messages. Throws
// BadInput naming the source, where in it and what is wrong: malformed JSON,
// wrong types, a corner that is not a pair of finite numbers within +-10000,
// fewer than 3 corners, or corners that are not convex and counter-clockwise
// (straight turns allowed). Other keys are ignored, so a file written by
// --json reads back.
WorldDescription readWorld(const std::string& text, const std::string& source);

// Appends the world's polygons to the program's g_polys.
void addPolygons(const WorldDescription& world);

// Corners make a convex polygon, counter-clockwise, winding once around it;
// consecutive corners differ and three in a row may lie on one line. Empty
// when they do, otherwise what is wrong.
std::string convexityProblem(const std::vector<Point>& corners);

} // namespace scene
