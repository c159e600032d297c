// Worlds read from JSON: {"polygons": [...], "start": [x, y], "goal": [x, y],
// "cursor": [x, y], "size": [w, h]}, the keys a file of --json holds.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "tools/scene/progress.h"
#include "tools/scene/scene_options.h"

namespace scene {

struct Size {
    int width = 0;
    int height = 0;
};

struct WorldDescription {
    std::optional<Point> start;
    std::optional<Point> goal;
    // Whole pixels, as the program's cursor stands.
    std::optional<Point> cursor;
    std::optional<Size> size;
    // Each polygon's corners, counter-clockwise.
    std::vector<std::vector<Point>> polygons;
};

// The most a world's text may hold: a world of hundreds of thousands of
// polygons, or the --json file of the program's largest worlds, fits.
constexpr long long MAX_WORLD_BYTES = 1LL << 30;

// The whole text of a world: standard input (`in`) for "-", else the named
// file, with its progress shown. Throws SystemRefusal with the system's
// reason when it cannot be read, BadInput as soon as the text cannot be a
// world's JSON: a NUL byte, a first character that starts no JSON, or more
// than MAX_WORLD_BYTES.
std::string readWorldText(const std::string& file, std::istream& in, Progress& progress);

// Reads and checks a world from the text of its JSON. `source` names the
// input in messages. Throws BadInput naming the source, where in it and what
// is wrong: malformed JSON, a key the format does not know or a key given
// twice, wrong types, a corner that is not a pair of finite numbers within
// +-10000, fewer than 3 corners, or corners that are not convex and
// counter-clockwise (straight turns allowed), a cursor off whole pixels or a
// size outside the tool's. The graph and routes of a file written by --json
// are known keys, and skipped.
WorldDescription readWorld(const std::string& text, const std::string& source, Progress& progress);

// Appends the world's polygons to the program's g_polys, showing how far it
// has come when given a progress line (g_polys grows by the program's small
// step, so a world of many polygons takes a while).
void addPolygons(const WorldDescription& world, Progress* progress = nullptr);

// Corners make a convex polygon, counter-clockwise, winding once around it;
// consecutive corners differ and three in a row may lie on one line. Empty
// when they do, otherwise what is wrong.
std::string convexityProblem(const std::vector<Point>& corners);

} // namespace scene
