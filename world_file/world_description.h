// A world as its files hold it: the obstacles' corners, and the start, the
// goal, the cursor and the drawing area's size where the file gives them;
// the limits every world file keeps to, and the errors of reading one.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace world_file {

// Coordinates of points and polygon corners stay within this many units of
// the origin.
constexpr double COORDINATE_LIMIT = 10000.0;
// The drawing area's sides, in pixels.
constexpr int MIN_SIZE = 64;
constexpr int MAX_SIZE = 4096;
// The most a world's text may hold: a world of hundreds of thousands of
// polygons, or the --json file of the program's largest worlds, fits.
constexpr long long MAX_WORLD_BYTES = 1LL << 30;

// "outside LOW to HIGH", as every message about a limit says it.
std::string outsideRange(long long low, long long high);
// The coordinates' limit as messages name it: "outside -10000 to 10000".
std::string outsideCoordinates();

struct Point {
    double x = 0;
    double y = 0;
};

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

// How the corners were given: as a world file holds them, counter-clockwise,
// or in either winding and turned counter-clockwise since (the library's).
enum class Winding { CounterClockwise, Either };

// Corners make a convex polygon, counter-clockwise, winding once around it;
// consecutive corners differ and three in a row may lie on one line. Empty
// when they do, otherwise what is wrong, in the words of the winding they
// were given in: a clockwise turn of corners given in either winding is one
// that turns the other way from the rest. When the corners were given in the
// reverse order (`reversed`), the message numbers them as they were given.
std::string convexityProblem(const std::vector<Point>& corners, Winding given = Winding::CounterClockwise,
                             bool reversed = false);

} // namespace world_file
