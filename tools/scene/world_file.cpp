/*
 * Reads a world from JSON text, checks it, and puts its polygons into the program's global list.
 * Reading goes from the document down to single coordinates, with a location passed along so that
 * an error can name the exact value; the first problem throws BadInput and no partial world is
 * returned. Adding the polygons is a separate step that checks nothing again, so it relies on
 * corners that have passed the convexity test.
 */
#include "tools/scene/world_file.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "geometry/vector.h"
#include "world/poly.h"
#include "world/world_state.h"

namespace scene {
namespace {

using nlohmann::json;

// Where a value lies in the document, as a JSON pointer: /polygons/2/0.
class Location {
public:
    // The source name is held by reference and must outlive every Location made from it; the
    // pointer is a copy, so a step down leaves the parent unchanged. Keys are appended without
    // JSON pointer escaping, which the fixed field names and indices used here do not need.
    Location(const std::string& source, std::string pointer) : source(source), pointer(std::move(pointer)) {}

    Location operator/(const std::string& key) const { return Location(source, pointer + "/" + key); }
    Location operator/(std::size_t index) const { return *this / std::to_string(index); }

    [[noreturn]] void fail(const std::string& what) const
    {
        throw BadInput(source + ": " + (pointer.empty() ? "the document" : pointer) + ": " + what);
    }

private:
    const std::string& source;
    std::string pointer;
};

double coordinate(const json& value, const Location& where)
{
    if (!value.is_number()) {
        where.fail("expected a number, found " + std::string(value.type_name()));
    }
    const double number = value.get<double>();
    // The limit itself is still accepted, on either side of zero.
    if (!std::isfinite(number) || std::fabs(number) > COORDINATE_LIMIT) {
        where.fail("the coordinate " + value.dump() + " is " + outsideCoordinates());
    }
    return number;
}

Point point(const json& value, const Location& where)
{
    if (!value.is_array() || value.size() != 2) {
        where.fail("expected a pair of numbers [x, y], found " + value.dump());
    }
    return Point{coordinate(value[0], where / 0), coordinate(value[1], where / 1)};
}

std::vector<Point> polygon(const json& value, const Location& where)
{
    if (!value.is_array()) {
        where.fail("expected a polygon, an array of corners, found " + std::string(value.type_name()));
    }
    if (value.size() < 3) {
        where.fail("a polygon needs at least 3 corners, this one has " + std::to_string(value.size()));
    }
    std::vector<Point> corners;
    for (std::size_t k = 0; k < value.size(); ++k) {
        corners.push_back(point(value[k], where / k));
    }
    // Runs after every corner has passed its range check, so the products in the test are of
    // bounded, finite numbers.
    const std::string problem = convexityProblem(corners);
    if (!problem.empty()) {
        where.fail(problem);
    }
    return corners;
}

} // namespace

// Walks the corners as a ring, taking three neighbours at a time, and returns the first problem or
// an empty string. Because the last corner is joined to the first, a list that repeats its first
// corner at the end is refused: a square closed that way has corners 4 and 0 the same.
std::string convexityProblem(const std::vector<Point>& corners)
{
    const std::size_t n = corners.size();
    double area = 0;
    double winding = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const Point& a = corners[k];
        const Point& b = corners[(k + 1) % n];
        const Point& c = corners[(k + 2) % n];
        if (a.x == b.x && a.y == b.y) {
            return "corners " + std::to_string(k) + " and " + std::to_string((k + 1) % n) + " are the same point";
        }
        // The turn at b, by the test the program's polygons are made of.
        const Vector along(b.x - a.x, b.y - a.y, 0);
        const Vector next(c.x - b.x, c.y - b.y, 0);
        if (!along.crossNonNegative(next)) {
            return "the corners turn clockwise at corner " + std::to_string((k + 1) % n)
                + ": a polygon must be convex with its corners counter-clockwise";
        }
        const double cross = along.getX() * next.getY() - along.getY() * next.getX();
        const double dot = along.getX() * next.getX() + along.getY() * next.getY();
        // Adds the signed angle of the turn at b. A square gives four quarter turns, one full turn
        // in all; a five-pointed star gives five turns of 144 degrees, two full turns. The
        // threshold of one and a half lies well clear of rounding in both.
        winding += std::atan2(cross, dot);
        // Sums to twice the signed area, positive for counter-clockwise corners: 2 for a unit
        // square, 0 for corners on one line.
        area += a.x * b.y - b.x * a.y;
    }
    if (!(area > 0)) {
        return "the corners enclose no area";
    }
    // Left turns only, yet winding twice or more: a star, not a convex polygon.
    constexpr double fullTurn = 2 * PI;
    if (winding > 1.5 * fullTurn) {
        return "the corners wind around more than once: a polygon must be convex";
    }
    return "";
}

WorldDescription readWorld(const std::string& text, const std::string& source)
{
    json document;
    try {
        // The parse error is caught before the general exception it derives from, since only it
        // carries a byte position.
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        throw BadInput(source + ": malformed JSON at byte " + std::to_string(error.byte) + ": " + error.what());
    } catch (const json::exception& error) {
        // A number too large for a double: a coordinate outside any range.
        throw BadInput(source + ": a number is " + outsideCoordinates() + ": " + error.what());
    }
    const Location root(source, "");
    if (!document.is_object()) {
        root.fail("expected an object with \"polygons\", found " + std::string(document.type_name()));
    }
    WorldDescription world;
    // A missing start or goal is left as WorldDescription has it, but one that is present must be
    // a pair: null is refused.
    if (document.contains("start")) {
        world.start = point(document["start"], root / "start");
    }
    if (document.contains("goal")) {
        world.goal = point(document["goal"], root / "goal");
    }
    if (!document.contains("polygons")) {
        root.fail("the field \"polygons\" is missing");
    }
    const json& polygons = document["polygons"];
    if (!polygons.is_array()) {
        (root / "polygons").fail("expected an array of polygons, found " + std::string(polygons.type_name()));
    }
    // An empty array passes and gives a world without polygons.
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        world.polygons.push_back(polygon(polygons[i], root / "polygons" / i));
    }
    return world;
}

// Adds to g_polys without emptying it first, in the order of the document.
void addPolygons(const WorldDescription& world)
{
    for (const std::vector<Point>& corners : world.polygons) {
        std::vector<Vector> points;
        for (const Point& corner : corners) {
            points.emplace_back(corner.x, corner.y, 0);
        }
        g_polys.add(polygonWithCorners(points));
    }
}

} // namespace scene
