// Worlds read from and written to the texts of world files and GeoJSON.
#include <algorithm>
#include <cmath>

#include "library/built_world.h"
#include "world_file/geojson.h"
#include "world_file/world_reader.h"
#include "world_file/world_writer.h"

namespace tamrel {
namespace {

// Reading goes from text through a world_file reader to plain polygons and then to a World;
// writing goes back from obstacles() to the structures of world_file. The two formats differ in
// what they carry: a world file holds convex obstacles along with size, start, goal and cursor,
// while GeoJSON takes holes and a boundary but only rings. So toWorldFileText throws for a world
// without the program's polygons, and toGeoJson writes any world. Unreadable text becomes
// WorldFileError, whereas obstacles refused after reading throw the same exceptions as those given
// directly.
Point pointOrDefault(const std::optional<world_file::Point>& point, const Point& fallback)
{
    return point ? Point{point->x, point->y} : fallback;
}

// Gives one polygon for each list, in order, so a call with a single ring can take front() of the
// result.
std::vector<Polygon> polygonsOf(const std::vector<std::vector<world_file::Point>>& described)
{
    std::vector<Polygon> polygons;
    polygons.reserve(described.size());
    for (const std::vector<world_file::Point>& corners : described) {
        Polygon polygon;
        for (const world_file::Point& corner : corners) {
            polygon.push_back(Point{corner.x, corner.y});
        }
        polygons.push_back(std::move(polygon));
    }
    return polygons;
}

// Whether the program's version of the world file holds the world's points.
bool withinProgramFormat(const std::vector<Polygon>& obstacles, std::initializer_list<Point> points)
{
    // The limit itself is within; a coordinate of either sign just past it is not.
    const auto within = [](const Point& p) {
        return std::fabs(p.x) <= world_file::COORDINATE_LIMIT && std::fabs(p.y) <= world_file::COORDINATE_LIMIT;
    };
    for (const Polygon& polygon : obstacles) {
        if (!std::all_of(polygon.begin(), polygon.end(), within)) {
            return false;
        }
    }
    return std::all_of(points.begin(), points.end(), within);
}

} // namespace

World World::fromWorldFileText(const std::string& text, const std::string& source, const BuildOptions& options)
{
    world_file::WorldDescription described;
    try {
        described = world_file::readWorld(text, source, {}, world_file::ANY_COORDINATES_VERSION);
    } catch (const world_file::BadWorld& problem) {
        throw WorldFileError(problem.what());
    }
    // Stands outside the try, so an obstacle that is not convex throws InvalidObstacle with its
    // index and not WorldFileError. The rings must be read from polys before it is moved into
    // Built.
    std::unique_ptr<GenArray<Poly>> polys = checkedPolygons(polygonsOf(described.polygons));
    const std::vector<free_space::ObstacleRings> rings = ringsOf(*polys);
    auto built = std::make_shared<Built>(rings, std::nullopt, std::move(polys), "", options.threads);
    // Size and each point fall back separately: a file that gives only a goal keeps the default
    // size, start and cursor. All are set here because World holds its Built as const.
    if (described.size) {
        built->size = Size{described.size->width, described.size->height};
    }
    built->start = pointOrDefault(described.start, built->start);
    built->goal = pointOrDefault(described.goal, built->goal);
    built->cursor = pointOrDefault(described.cursor, built->cursor);
    return World(std::move(built));
}

World World::fromGeoJson(const std::string& text, const BuildOptions& options)
{
    world_file::GeoJsonRings read;
    try {
        read = world_file::readGeoJsonRings(text, "the GeoJSON");
    } catch (const world_file::BadWorld& problem) {
        throw WorldFileError(problem.what());
    }
    std::vector<Obstacle> obstacles;
    for (const world_file::PolygonRings& polygon : read.polygons) {
        // The outer ring is wrapped in a list of one so that polygonsOf can convert it; an empty
        // list of holes stays empty.
        obstacles.emplace_back(polygonsOf({polygon.outer}).front(), polygonsOf(polygon.holes));
    }
    // The choice of constructor matters: a world with a boundary never has the program's polygons,
    // even when all its obstacles are convex.
    if (read.boundary) {
        return World(obstacles, polygonsOf({*read.boundary}).front(), options);
    }
    return World(obstacles, options);
}

std::string World::toWorldFileText() const
{
    // A world the program's version holds is written in it, as the program
    // writes it; another in the version of any finite coordinates. The
    // cursor is the file's or the program's, within both.
    const GenArray<Poly>& polys = built->polys("toWorldFileText");
    // Outlines are enough for the test below, since a world that passed polys() has neither holes
    // nor a boundary.
    std::vector<Polygon> outlines;
    for (const Obstacle& obstacle : obstacles()) {
        outlines.push_back(obstacle.outline);
    }
    const world_file::WorldSetting setting{{built->size.width, built->size.height},
                                           static_cast<int>(built->cursor.x),
                                           static_cast<int>(built->cursor.y),
                                           {}};
    // One corner, start or goal beyond the limit puts the whole text in the wider version; the two
    // are never mixed.
    const int version = withinProgramFormat(outlines, {built->start, built->goal})
        ? world_file::PROGRAM_VERSION
        : world_file::ANY_COORDINATES_VERSION;
    return world_file::worldJsonText(::WorldView{polys, vectorOf(built->start), vectorOf(built->goal)}, setting,
                                     version)
        + "\n";
}

// Start, goal, cursor and size are left out, so a world read back from this text has the default
// ones.
std::string World::toGeoJson() const
{
    const auto ringOf = [](const Polygon& polygon) {
        std::vector<world_file::Point> ring;
        for (const Point& p : polygon) {
            ring.push_back(world_file::Point{p.x, p.y});
        }
        return ring;
    };
    world_file::GeoJsonRings rings;
    for (const Obstacle& obstacle : obstacles()) {
        world_file::PolygonRings polygon{ringOf(obstacle.outline), {}};
        for (const Polygon& hole : obstacle.holes) {
            polygon.holes.push_back(ringOf(hole));
        }
        rings.polygons.push_back(std::move(polygon));
    }
    // Without a boundary the field stays unset, and fromGeoJson tells the two kinds of world apart
    // by that same field.
    if (const std::optional<Polygon> edge = boundary()) {
        rings.boundary = ringOf(*edge);
    }
    return world_file::geoJsonTextOfRings(rings);
}

} // namespace tamrel
