// A world as its files hold it: the obstacles' corners, and the start, the
// goal, the cursor and the drawing area's size where the file gives them;
// the limits every world file keeps to, and the errors of reading one.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "world/convexity_rule.h"
#include "world/world_rules.h"

namespace world_file {

// Coordinates of points and polygon corners stay within this many units of
// the origin.
constexpr double COORDINATE_LIMIT = 10000.0;
// The world file's versions: 1, the program's, whose coordinates keep to
// COORDINATE_LIMIT (a file that names no version is one), and 2, the
// library's, whose polygons, start and goal are any finite numbers: it is
// written only for a world that version 1 cannot hold. The cursor, a place
// among the picture's pixels, keeps to the limit in both.
constexpr int PROGRAM_VERSION = 1;
constexpr int ANY_COORDINATES_VERSION = 2;
// The drawing area's sides, in pixels: the world's own limits.
constexpr int MIN_SIZE = MIN_DRAWING_SIDE;
constexpr int MAX_SIZE = MAX_DRAWING_SIDE;
// The most a world's text may hold: a world of hundreds of thousands of
// polygons, or the --json file of the program's largest worlds, fits.
constexpr long long MAX_WORLD_BYTES = 1LL << 30;

// "outside LOW to HIGH", as every message about a limit says it.
std::string outsideRange(long long low, long long high);
// The coordinates' limit as messages name it: "outside -10000 to 10000".
std::string outsideCoordinates();

using Point = ::Point2;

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
    // The seed the world was made from, when it was.
    std::optional<unsigned> seed;
    // Each polygon's corners, counter-clockwise.
    std::vector<std::vector<Point>> polygons;
};

// A text that is not a world, or a world that breaks its rules: the message
// names the source, where in it and what is wrong.
class BadWorld : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file the system will not let us read: the message gives the system's
// reason, reason() its errno.
class UnreadableWorld : public std::runtime_error {
public:
    UnreadableWorld(const std::string& what, int reason) : std::runtime_error(what), why(reason) {}
    int reason() const { return why; }

private:
    int why;
};

// The program's convexity rule (world/convexity_rule.h), as the world files
// hold their corners to it.
using ::convexityProblem;
using ::Winding;

} // namespace world_file
