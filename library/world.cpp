// A World made from obstacles, by seed, or from a file, and what it tells of
// itself.
#include <algorithm>
#include <cmath>
#include <thread>

#include "free_space/free_sectors.h"
#include "graph/node_numbering.h"
#include "library/built_world.h"
#include "library/work_threads.h"
#include "world/obstacle_area.h"
#include "world/random_sequence.h"
#include "world_file/world_description.h"
#include "world/world_rules.h"

namespace tamrel {
namespace {

// From this many corners a world is built on every core: below it the whole
// build takes a few milliseconds on one.
constexpr int CORNERS_WORTH_A_TEAM = 1000;

// Obstacles that were given, scattered by seed or read from a file become one World::Built, which
// World then holds as const. It keeps them in two forms: rings, from which the region and the
// tangent graph are made for any world, and the program's polygons, present only when every
// obstacle is convex and without holes and there is no boundary. When those are missing the reason
// is kept, and Built::polys throws it only once a call needs them. Query points are judged later,
// by checkEnd against the polygons or by freePlace against the region.
int threadsFor(const std::vector<free_space::ObstacleRings>& rings, int asked)
{
    // A positive request is obeyed whatever the world's size; zero or less leaves the choice to
    // the corner count.
    if (asked > 0) {
        return asked;
    }
    std::size_t corners = 0;
    for (const free_space::ObstacleRings& obstacle : rings) {
        corners += obstacle.outline.size();
        for (const free_space::Ring& hole : obstacle.holes) {
            corners += hole.size();
        }
    }
    // Holes count too: an outline of 600 corners with a hole of 400 reaches 1000 and gets every
    // core, while 999 corners stay on one thread.
    return corners < CORNERS_WORTH_A_TEAM ? 1 : defaultThreadCount();
}

free_space::Ring ringOf(const Polygon& polygon)
{
    free_space::Ring ring;
    ring.reserve(polygon.size());
    for (const Point& p : polygon) {
        ring.push_back(point2Of(p));
    }
    return ring;
}

Polygon polygonOf(const free_space::Ring& ring)
{
    Polygon polygon;
    polygon.reserve(ring.size());
    for (const Point2& p : ring) {
        polygon.push_back(pointOf(p));
    }
    return polygon;
}

// The rings checked as the free space takes them, refused as the face
// tells it.
free_space::Region regionOf(const std::vector<free_space::ObstacleRings>& rings,
                            const std::optional<free_space::Ring>& boundary)
{
    try {
        return free_space::Region(rings, boundary);
    } catch (const free_space::RingRefused& refused) {
        // A refusal that names no obstacle is about the boundary, the only other ring handed to
        // the region.
        if (!refused.obstacle) {
            throw InvalidBoundary(refused.problem);
        }
        throw InvalidObstacle(*refused.obstacle, refused.hole ? "hole " + std::to_string(*refused.hole) + ": "
                                                                    + refused.problem
                                                              : refused.problem);
    }
}

// The count is captured by value, so the returned function may outlive this call.
free_space::ForEachItem onThreads(int threads)
{
    return [threads](int count, const std::function<void(int)>& task) { forEachOnThreads(count, threads, task); };
}

// The program's polygons of the obstacles when they are its kind (convex,
// without holes, no boundary); else null and why not.
std::pair<std::unique_ptr<GenArray<Poly>>, std::string> programPolygons(const std::vector<Obstacle>& obstacles,
                                                                        bool bounded)
{
    // These cases return a reason rather than throw, because the world is still valid for the
    // free-space queries; only the program's own graph and picture are out of reach.
    if (bounded) {
        return {nullptr, "the world has a boundary"};
    }
    std::vector<Polygon> outlines;
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
        if (!obstacles[i].holes.empty()) {
            return {nullptr, "obstacle " + std::to_string(i) + " has holes"};
        }
        outlines.push_back(obstacles[i].outline);
    }
    try {
        return {checkedPolygons(outlines), ""};
    } catch (const InvalidObstacle& refused) {
        // The refusal only rules out the program's polygons here. Whether the rings can make a
        // world at all is decided by regionOf, which checks them by its own rules.
        return {nullptr, refused.what()};
    }
}

// The corners go over as the caller gave them, without the reordering or the dropped closing point
// of normalised().
std::vector<free_space::ObstacleRings> ringsOfObstacles(const std::vector<Obstacle>& obstacles)
{
    std::vector<free_space::ObstacleRings> rings;
    rings.reserve(obstacles.size());
    for (const Obstacle& obstacle : obstacles) {
        free_space::ObstacleRings made{ringOf(obstacle.outline), {}};
        for (const Polygon& hole : obstacle.holes) {
            made.holes.push_back(ringOf(hole));
        }
        rings.push_back(std::move(made));
    }
    return rings;
}

std::shared_ptr<World::Built> builtOf(const std::vector<Obstacle>& obstacles, const std::optional<Polygon>& boundary,
                                      int threads)
{
    auto [program, why] = programPolygons(obstacles, boundary.has_value());
    const std::vector<free_space::ObstacleRings> rings = ringsOfObstacles(obstacles);
    std::optional<free_space::Ring> ring;
    if (boundary) {
        ring = ringOf(*boundary);
    }
    return std::make_shared<World::Built>(rings, ring, std::move(program), why, threads);
}

std::string describe(const Point& p)
{
    char text[64];
    // Seventeen significant digits tell any two different doubles apart. Such a number takes at
    // most 24 characters, so the text needs at most 52 and its end mark, within the 64 held.
    std::snprintf(text, sizeof text, "(%.17g, %.17g)", p.x, p.y);
    return text;
}

// The corners as given, without a closing repeat of the first, and
// counter-clockwise: reversed when they enclose their area clockwise.
std::vector<world_file::Point> normalised(const Polygon& polygon, std::size_t index)
{
    std::vector<world_file::Point> corners;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        // Finiteness comes first because the later steps rely on it: a NaN equals nothing, itself
        // included, so it would pass the search for repeated points and spoil the area.
        if (!std::isfinite(polygon[k].x) || !std::isfinite(polygon[k].y)) {
            throw InvalidObstacle(index, "corner " + std::to_string(k) + " " + describe(polygon[k]) + " is not finite");
        }
        corners.push_back(world_file::Point{polygon[k].x, polygon[k].y});
    }
    // A, B, C, A loses its last point and stays a triangle. With only three points given, A, B, A
    // is left whole and refused below for its repeated point rather than for having two corners.
    if (corners.size() > 3 && corners.front().x == corners.back().x && corners.front().y == corners.back().y) {
        corners.pop_back();
    }
    if (corners.size() < 3) {
        throw InvalidObstacle(index, "it has " + std::to_string(corners.size())
                                         + " corners: an obstacle needs at least 3");
    }
    // Every pair is compared, not just neighbours, so an outline that returns to an earlier corner
    // is found too. The work grows with the square of the corner count.
    for (std::size_t a = 0; a < corners.size(); ++a) {
        for (std::size_t b = a + 1; b < corners.size(); ++b) {
            if (corners[a].x == corners[b].x && corners[a].y == corners[b].y) {
                throw InvalidObstacle(index, "corners " + std::to_string(a) + " and " + std::to_string(b)
                                                 + " are the same point");
            }
        }
    }
    // The cross products add up to twice the signed area: the square (0,0), (1,0), (1,1), (0,1)
    // gives 0 + 1 + 1 + 0 = 2, and the same square the other way round gives -2.
    double twiceArea = 0;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const world_file::Point& a = corners[k];
        const world_file::Point& b = corners[(k + 1) % corners.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    // Reversing also changes which corner comes first: A, B, C becomes C, B, A. Later corner
    // numbers refer to this order, not to the caller's. An area of zero leaves the order alone.
    if (twiceArea < 0) {
        std::reverse(corners.begin(), corners.end());
    }
    return corners;
}

} // namespace

// what() carries the obstacle's number, while the bare reason is kept apart for callers that word
// their own message.
InvalidObstacle::InvalidObstacle(std::size_t index, const std::string& reason)
    : std::invalid_argument("obstacle " + std::to_string(index) + ": " + reason), at(index), why(reason)
{
}

InvalidBoundary::InvalidBoundary(const std::string& reason)
    : std::invalid_argument("the boundary: " + reason), why(reason)
{
}

// An empty obstacle means that the point was refused for something other than lying in one, such
// as not being finite or being outside the boundary.
InvalidPoint::InvalidPoint(std::string which, std::optional<std::size_t> obstacle, const std::string& message)
    : std::invalid_argument(message), name(std::move(which)), inside(obstacle)
{
}

// Being an InvalidPoint as well, it keeps the refused point's name and obstacle, so a handler
// written for single queries also works for a batch.
InvalidPair::InvalidPair(std::size_t pair, const InvalidPoint& refused)
    : InvalidPoint(refused.which(), refused.obstacle(), "pair " + std::to_string(pair) + ": " + refused.what()),
      at(pair)
{
}

WorldFileError::WorldFileError(const std::string& message, int systemError)
    : std::runtime_error(message), errorNumber(systemError)
{
}

const char* walkEndName(WalkEnd end)
{
    switch (end) {
    case WalkEnd::AtGoal:
        return "goal";
    case WalkEnd::NowhereToGo:
        return "nowhere to go";
    case WalkEnd::WouldWalkBack:
        return "would walk back";
    }
    return "";
}

Vector vectorOf(const Point& point)
{
    return Vector(point.x, point.y, 0);
}

Point pointOf(const Vector& vector)
{
    return Point{vector.getX(), vector.getY()};
}

Point2 point2Of(const Point& point)
{
    return Point2{point.x, point.y};
}

Point pointOf(const Point2& point)
{
    return Point{point.x, point.y};
}

// Corners are read back from the finished polygons, so the region gets them in the polygons' order
// and not in that of the original input.
std::vector<free_space::ObstacleRings> ringsOf(const GenArray<Poly>& polys)
{
    std::vector<free_space::ObstacleRings> rings;
    for (int i = 0; i < polys.getLength(); ++i) {
        const Poly& poly = *polys.get(i);
        free_space::Ring ring;
        for (int k = 0; k < poly.getCount(); ++k) {
            ring.push_back(Point2{poly.getVertex(k).getX(), poly.getVertex(k).getY()});
        }
        rings.push_back(free_space::ObstacleRings{ring, {}});
    }
    return rings;
}

// Throws at the first obstacle refused, so the index told is the lowest one at fault and nothing
// is returned for the others.
std::unique_ptr<GenArray<Poly>> checkedPolygons(const std::vector<Polygon>& obstacles)
{
    auto polys = std::make_unique<GenArray<Poly>>(std::max<int>(10, static_cast<int>(obstacles.size())), 5);
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
        // Must run before the convexity test, which then gets at least three distinct, finite
        // corners without a closing repeat.
        const std::vector<world_file::Point> corners = normalised(obstacles[i], i);
        const std::string problem = world_file::convexityProblem(corners, world_file::Winding::Either);
        if (!problem.empty()) {
            throw InvalidObstacle(i, problem);
        }
        std::vector<Vector> vectors;
        for (const world_file::Point& corner : corners) {
            vectors.emplace_back(corner.x, corner.y, 0);
        }
        polys->add(polygonWithCorners(vectors));
    }
    return polys;
}

// Tests against the program's polygons, where a point on an outline counts as inside. When several
// obstacles hold the point, the first is named.
void checkEnd(const GenArray<Poly>& polys, const Point& point, const char* which)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        throw InvalidPoint(which, std::nullopt, std::string("the ") + which + " " + describe(point)
                                                    + " is not a finite point");
    }
    for (int i = 0; i < polys.getLength(); ++i) {
        if (polys.get(i)->contains(vectorOf(point))) {
            throw InvalidPoint(which, static_cast<std::size_t>(i),
                               std::string("the ") + which + " " + describe(point) + " lies inside obstacle "
                                   + std::to_string(i) + " (or on its boundary)");
        }
    }
}

free_space::Place freePlace(const World::Built& built, const Point& point, const char* which)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        throw InvalidPoint(which, std::nullopt, std::string("the ") + which + " " + describe(point)
                                                    + " is not a finite point");
    }
    free_space::Place place = free_space::placeAt(built.region, point2Of(point));
    // Having a sector is what makes a point usable. obstacleAt is asked only after that fails, to
    // word the refusal, so a point that has a sector is accepted whatever obstacleAt would say of
    // it.
    if (!place.sectors.empty()) {
        return place;
    }
    // With no sector and no obstacle holding it, the point can only be beyond the boundary.
    const std::optional<std::size_t> holder = built.region.obstacleAt(point2Of(point));
    if (!holder) {
        throw InvalidPoint(which, std::nullopt, std::string("the ") + which + " " + describe(point)
                                                    + " lies outside the boundary");
    }
    throw InvalidPoint(which, holder, std::string("the ") + which + " " + describe(point) + " lies inside obstacle "
                                          + std::to_string(*holder));
}

// tangents is made from the region member, so region must stay declared before it in the class:
// members are initialised in the order of their declaration. A refused ring throws from regionOf
// before the tangent graph is begun.
World::Built::Built(const std::vector<free_space::ObstacleRings>& rings,
                    const std::optional<free_space::Ring>& boundary, std::unique_ptr<GenArray<Poly>> program,
                    std::string why, int threads)
    : region(regionOf(rings, boundary)), tangents(region, onThreads(threadsFor(rings, threads))),
      program(std::move(program)), notProgramWhy(std::move(why)), threads(threadsFor(rings, threads))
{
}

// The gate for all that needs the program's kind of world; call is the name that opens the error
// message.
const GenArray<Poly>& World::Built::polys(const char* call) const
{
    if (!program) {
        throw std::invalid_argument(std::string(call)
                                    + " needs the program's kind of world (convex obstacles, no holes, no "
                                      "boundary): "
                                    + notProgramWhy);
    }
    return *program;
}

// Made at the first query that needs it, so worlds asked only for shortest paths never pay for it.
// call_once lets concurrent first callers wait for a single build, and a build that throws is
// tried again by the next call. The caller must have passed polys() first, since program is
// dereferenced unchecked.
const CornerSight& World::Built::sight() const
{
    std::call_once(sightOnce, [this] { sightMade = std::make_unique<CornerSight>(*program, workThreads(threads)); });
    return *sightMade;
}

World::World(std::shared_ptr<const Built> built) : built(std::move(built)) {}

World::World(const std::vector<Obstacle>& obstacles, const BuildOptions& options)
    : built(builtOf(obstacles, std::nullopt, options.threads))
{
}

World::World(const std::vector<Obstacle>& obstacles, const Polygon& boundary, const BuildOptions& options)
    : built(builtOf(obstacles, boundary, options.threads))
{
}

// The public header writes the program's drawing area as Size's default.
static_assert(Size{}.width == DRAWING_AREA_WIDTH && Size{}.height == DRAWING_AREA_HEIGHT);

World World::random(unsigned seed, Size size, int regenerations)
{
    // Both limits are themselves allowed.
    const auto outside = [](int side) { return side < MIN_DRAWING_SIDE || side > MAX_DRAWING_SIDE; };
    if (outside(size.width) || outside(size.height)) {
        throw std::invalid_argument("the drawing area " + std::to_string(size.width) + " x "
                                    + std::to_string(size.height) + " has a side "
                                    + world_file::outsideRange(MIN_DRAWING_SIDE, MAX_DRAWING_SIDE));
    }
    auto polys = std::make_unique<GenArray<Poly>>(10, 5);
    // The halves are whole numbers: a width of 801 gives 400.
    scatterSeededObstacles(*polys, seed, size.width / 2, size.height / 2, regenerations);
    // Read before the next statement moves polys away, after which the pointer is null.
    const std::vector<free_space::ObstacleRings> rings = ringsOf(*polys);
    auto built = std::make_shared<Built>(rings, std::nullopt, std::move(polys), "", 1);
    // Set while built still points to a Built that may be changed; the World made from it holds it
    // as const.
    built->size = size;
    return World(std::move(built));
}

std::size_t World::obstacleCount() const
{
    return built->region.obstacleCount();
}

// Relies on the region listing each outline before its own holes, since a hole is added to the
// last obstacle begun. The boundary's ring is passed over.
std::vector<Obstacle> World::obstacles() const
{
    std::vector<Obstacle> all;
    for (const free_space::RegionRing& ring : built->region.rings()) {
        if (ring.role == free_space::RingRole::Outline) {
            all.emplace_back(polygonOf(ring.corners));
        } else if (ring.role == free_space::RingRole::Hole) {
            all.back().holes.push_back(polygonOf(ring.corners));
            // Holes are handed out in the reverse of the region's order. cornerOf in the queries
            // counts hole corners by the same rule, so the two must change together.
            std::reverse(all.back().holes.back().begin(), all.back().holes.back().end());
        }
    }
    return all;
}

std::optional<Polygon> World::boundary() const
{
    if (const free_space::RegionRing* ring = built->region.boundary()) {
        return polygonOf(ring->corners);
    }
    return std::nullopt;
}

// A point that is not finite gives the same empty answer as one in no obstacle; unlike the path
// queries, this does not throw.
std::optional<std::size_t> World::obstacleAt(Point point) const
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        return std::nullopt;
    }
    return built->region.obstacleAt(point2Of(point));
}

Size World::size() const
{
    return built->size;
}

// Returned without a check against the obstacles; a query given this point judges it then, as it
// would any other.
Point World::start() const
{
    return built->start;
}

Point World::goal() const
{
    return built->goal;
}

Point World::cursor() const
{
    return built->cursor;
}

} // namespace tamrel
