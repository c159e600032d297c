// A World made from obstacles, by seed, or from a file, and what it tells of
// itself.
#include <algorithm>
#include <cmath>
#include <thread>

#include "graph/greedy_route.h"
#include "graph/node_numbering.h"
#include "library/built_world.h"
#include "library/work_threads.h"
#include "world/program_world.h"
#include "world/random_sequence.h"
#include "world_file/world_description.h"

namespace tamrel {
namespace {

// From this many corners a world is built on every core: below it the whole
// build takes a few milliseconds on one.
constexpr int CORNERS_WORTH_A_TEAM = 1000;

int cornerCount(const GenArray<Poly>& polys)
{
    int corners = 0;
    for (int i = 0; i < polys.getLength(); ++i) {
        corners += polys.get(i)->getCount();
    }
    return corners;
}

int threadsFor(const GenArray<Poly>& polys, int asked)
{
    if (asked > 0) {
        return asked;
    }
    return cornerCount(polys) < CORNERS_WORTH_A_TEAM ? 1 : defaultThreadCount();
}

std::string describe(const Point& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.17g, %.17g)", p.x, p.y);
    return text;
}

// The corners as given, without a closing repeat of the first, and
// counter-clockwise: reversed when they enclose their area clockwise, which
// `reversed` says.
std::vector<world_file::Point> normalised(const Polygon& polygon, std::size_t index, bool& reversed)
{
    std::vector<world_file::Point> corners;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        if (!std::isfinite(polygon[k].x) || !std::isfinite(polygon[k].y)) {
            throw InvalidObstacle(index, "corner " + std::to_string(k) + " " + describe(polygon[k]) + " is not finite");
        }
        corners.push_back(world_file::Point{polygon[k].x, polygon[k].y});
    }
    if (corners.size() > 3 && corners.front().x == corners.back().x && corners.front().y == corners.back().y) {
        corners.pop_back();
    }
    if (corners.size() < 3) {
        throw InvalidObstacle(index, "it has " + std::to_string(corners.size())
                                         + " corners: an obstacle needs at least 3");
    }
    for (std::size_t a = 0; a < corners.size(); ++a) {
        for (std::size_t b = a + 1; b < corners.size(); ++b) {
            if (corners[a].x == corners[b].x && corners[a].y == corners[b].y) {
                throw InvalidObstacle(index, "corners " + std::to_string(a) + " and " + std::to_string(b)
                                                 + " are the same point");
            }
        }
    }
    double twiceArea = 0;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const world_file::Point& a = corners[k];
        const world_file::Point& b = corners[(k + 1) % corners.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    reversed = twiceArea < 0;
    if (reversed) {
        std::reverse(corners.begin(), corners.end());
    }
    return corners;
}

} // namespace

InvalidObstacle::InvalidObstacle(std::size_t index, const std::string& reason)
    : std::invalid_argument("obstacle " + std::to_string(index) + ": " + reason), at(index), why(reason)
{
}

InvalidPoint::InvalidPoint(std::string which, std::optional<std::size_t> obstacle, const std::string& message)
    : std::invalid_argument(message), name(std::move(which)), inside(obstacle)
{
}

InvalidPair::InvalidPair(std::size_t pair, const InvalidPoint& refused)
    : InvalidPoint(refused.which(), refused.obstacle(), "pair " + std::to_string(pair) + ": " + refused.what()),
      at(pair)
{
}

WorldFileError::WorldFileError(const std::string& message, int systemError)
    : std::runtime_error(message), errorNumber(systemError)
{
}

// The program's own names, which the study's CSV and summary and the page
// print: one table for every face.
const char* walkEndName(WalkEnd end)
{
    switch (end) {
    case WalkEnd::AtGoal:
        return outcomeName(::WalkEnd::AtGoal);
    case WalkEnd::NowhereToGo:
        return outcomeName(::WalkEnd::NowhereToGo);
    case WalkEnd::WouldWalkBack:
        return outcomeName(::WalkEnd::WouldWalkBack);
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

std::unique_ptr<GenArray<Poly>> checkedPolygons(const std::vector<Polygon>& obstacles)
{
    auto polys = std::make_unique<GenArray<Poly>>(std::max<int>(10, static_cast<int>(obstacles.size())), 5);
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
        bool reversed = false;
        const std::vector<world_file::Point> corners = normalised(obstacles[i], i, reversed);
        const std::string problem = world_file::convexityProblem(corners, world_file::Winding::Either, reversed);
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

World::Built::Built(std::unique_ptr<GenArray<Poly>> checked, int threads)
    : obstacles(std::move(checked)), sight(*obstacles, workThreads(threadsFor(*obstacles, threads)))
{
}

World::World(std::shared_ptr<const Built> built) : built(std::move(built)) {}

World::World(const std::vector<Polygon>& obstacles, const BuildOptions& options)
    : built(std::make_shared<const Built>(checkedPolygons(obstacles), options.threads))
{
}

World World::random(unsigned seed, Size size, int regenerations)
{
    // The scatter needs room for its margins and a polygon's radius.
    const auto outside = [](int side) { return side < world_file::MIN_SIZE || side > world_file::MAX_SIZE; };
    if (outside(size.width) || outside(size.height)) {
        throw std::invalid_argument("the drawing area " + std::to_string(size.width) + " x "
                                    + std::to_string(size.height) + " has a side "
                                    + world_file::outsideRange(world_file::MIN_SIZE, world_file::MAX_SIZE));
    }
    auto polys = std::make_unique<GenArray<Poly>>(10, 5);
    RandomSequence sequence(seed);
    const RandomDraw draw = [&sequence] { return sequence.draw(); };
    scatterObstacles(*polys, draw, size.width / 2, size.height / 2);
    for (int k = 0; k < regenerations; ++k) {
        polys->clear();
        scatterObstacles(*polys, draw, size.width / 2, size.height / 2);
    }
    auto built = std::make_shared<Built>(std::move(polys), 1);
    built->size = size;
    return World(std::move(built));
}

std::size_t World::obstacleCount() const
{
    return static_cast<std::size_t>(built->polys().getLength());
}

std::vector<Polygon> World::obstacles() const
{
    std::vector<Polygon> all;
    for (int i = 0; i < built->polys().getLength(); ++i) {
        const Poly& poly = *built->polys().get(i);
        Polygon corners;
        for (int k = 0; k < poly.getCount(); ++k) {
            corners.push_back(pointOf(poly.getVertex(k)));
        }
        all.push_back(std::move(corners));
    }
    return all;
}

Size World::size() const
{
    return built->size;
}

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
