// The library's face bound for JavaScript with embind: the WebAssembly of
// the npm package. Each call answers with plain numbers, strings and typed
// arrays, which tamrel-api.js shapes into GeoJSON. A refusal comes back as a
// value too, {refused: {error, message, obstacle}}, which tamrel-api.js
// throws as JavaScript's own error: no C++ exception crosses into
// JavaScript, so each is freed where it is caught.
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <malloc.h>

#include <new>
#include <optional>
#include <string>
#include <vector>

#include <tamrel/tamrel.h>

namespace {

using emscripten::val;

// WebAssembly has no threads here: a world is built on the calling one.
const tamrel::BuildOptions ONE_THREAD{1};

val refusal(const char* error, const std::string& message, std::optional<std::size_t> obstacle)
{
    val refused = val::object();
    refused.set("error", error);
    refused.set("message", message);
    refused.set("obstacle", obstacle ? val(static_cast<double>(*obstacle)) : val::null());
    val answer = val::object();
    answer.set("refused", refused);
    return answer;
}

// What the call gives, or why the face refused it: TypeError for text that
// is not GeoJSON, RangeError for an obstacle or a point the face will not
// take and for a world beyond WebAssembly's memory.
template <class Call>
val answered(const Call& call)
{
    try {
        return call();
    } catch (const tamrel::InvalidObstacle& refused) {
        return refusal("RangeError", refused.what(), refused.index());
    } catch (const tamrel::InvalidPoint& refused) {
        return refusal("RangeError", refused.what(), refused.obstacle());
    } catch (const tamrel::InvalidBoundary& refused) {
        return refusal("RangeError", refused.what(), std::nullopt);
    } catch (const tamrel::WorldFileError& refused) {
        return refusal("TypeError", refused.what(), std::nullopt);
    } catch (const std::bad_alloc&) {
        return refusal("RangeError", "the world does not fit in WebAssembly's memory", std::nullopt);
    }
}

// A copy in a typed array of JavaScript's own, which outlives any growth of
// the module's memory.
template <class Number>
val typedArray(const char* type, const std::vector<Number>& numbers)
{
    return val::global(type).new_(emscripten::typed_memory_view(numbers.size(), numbers.data()));
}

val coordinatesOf(const std::vector<tamrel::Point>& points)
{
    std::vector<double> flat;
    flat.reserve(points.size() * 2);
    for (const tamrel::Point& point : points) {
        flat.push_back(point.x);
        flat.push_back(point.y);
    }
    return typedArray("Float64Array", flat);
}

// The obstacles as one run of x, y numbers and the number of corners of
// each, as tamrel-api.js flattens them.
// Rings cut from one run of x, y numbers, counts[i] corners for ring i.
std::vector<tamrel::Polygon> ringsOf(const std::vector<double>& flat, const std::vector<unsigned>& counts)
{
    std::vector<tamrel::Polygon> rings;
    rings.reserve(counts.size());
    std::size_t next = 0;
    for (const unsigned count : counts) {
        tamrel::Polygon ring;
        for (unsigned k = 0; k < count && next + 1 < flat.size(); ++k, next += 2) {
            ring.push_back(tamrel::Point{flat[next], flat[next + 1]});
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

val fromCorners(const val& coordinates, const val& counts)
{
    const std::vector<double> flat = emscripten::convertJSArrayToNumberVector<double>(coordinates);
    const std::vector<unsigned> corners = emscripten::convertJSArrayToNumberVector<unsigned>(counts);
    return answered([&] { return val(tamrel::World(ringsOf(flat, corners), ONE_THREAD)); });
}

// The rings as one run of x, y numbers and the number of corners of each:
// obstacle i has 1 + holeCounts[i] rings one after another (its outline,
// then its holes); the boundary a run of x, y numbers of its own, or null.
val fromRings(const val& coordinates, const val& ringCounts, const val& holeCounts, const val& boundary)
{
    const std::vector<double> flat = emscripten::convertJSArrayToNumberVector<double>(coordinates);
    const std::vector<unsigned> corners = emscripten::convertJSArrayToNumberVector<unsigned>(ringCounts);
    const std::vector<unsigned> holes = emscripten::convertJSArrayToNumberVector<unsigned>(holeCounts);
    std::optional<std::vector<double>> around;
    if (!boundary.isNull() && !boundary.isUndefined()) {
        around = emscripten::convertJSArrayToNumberVector<double>(boundary);
    }
    return answered([&] {
        const std::vector<tamrel::Polygon> rings = ringsOf(flat, corners);
        std::vector<tamrel::Obstacle> obstacles;
        std::size_t ring = 0;
        for (const unsigned count : holes) {
            tamrel::Obstacle obstacle(ring < rings.size() ? rings[ring] : tamrel::Polygon{});
            ++ring;
            for (unsigned h = 0; h < count && ring < rings.size(); ++h) {
                obstacle.holes.push_back(rings[ring++]);
            }
            obstacles.push_back(std::move(obstacle));
        }
        if (!around) {
            return val(tamrel::World(obstacles, ONE_THREAD));
        }
        tamrel::Polygon edge;
        for (std::size_t k = 0; k + 1 < around->size(); k += 2) {
            edge.push_back(tamrel::Point{(*around)[k], (*around)[k + 1]});
        }
        return val(tamrel::World(obstacles, edge, ONE_THREAD));
    });
}

val fromGridMap(const std::string& text)
{
    return answered([&] { return val(tamrel::World::fromGridMap(text, ONE_THREAD)); });
}

val obstacleAt(const tamrel::World& world, double x, double y)
{
    const std::optional<std::size_t> at = world.obstacleAt({x, y});
    return at ? val(static_cast<double>(*at)) : val::null();
}

val nearestFreePoint(const tamrel::World& world, double x, double y)
{
    return answered([&] {
        const tamrel::Point nearest = world.nearestFreePoint({x, y});
        return typedArray("Float64Array", std::vector<double>{nearest.x, nearest.y});
    });
}

// The program's world on its own drawing area.
val randomWorld(unsigned seed, int regenerations)
{
    return answered([&] { return val(tamrel::World::random(seed, tamrel::Size{}, regenerations)); });
}

val fromGeoJson(const std::string& text)
{
    return answered([&] { return val(tamrel::World::fromGeoJson(text, ONE_THREAD)); });
}

double obstacleCount(const tamrel::World& world)
{
    return static_cast<double>(world.obstacleCount());
}

val shortestPath(const tamrel::World& world, double startX, double startY, double goalX, double goalY)
{
    return answered([&] {
        const std::optional<tamrel::Path> path = world.shortestPath({startX, startY}, {goalX, goalY});
        if (!path) {
            return val::null();
        }
        val answer = val::object();
        answer.set("coordinates", coordinatesOf(path->points));
        answer.set("nodes", typedArray("Int32Array", path->nodes));
        answer.set("length", path->length);
        return answer;
    });
}

val greedyRoute(const tamrel::World& world, double startX, double startY, double goalX, double goalY)
{
    return answered([&] {
        const tamrel::GreedyRoute route = world.greedyRoute({startX, startY}, {goalX, goalY});
        val answer = val::object();
        answer.set("coordinates", coordinatesOf(route.points));
        answer.set("nodes", typedArray("Int32Array", route.nodes));
        answer.set("outcome", std::string(tamrel::walkEndName(route.end)));
        answer.set("length", route.length);
        return answer;
    });
}

val graph(const tamrel::World& world, double startX, double startY, double goalX, double goalY, bool programRule)
{
    return answered([&] {
        const tamrel::Graph graph = world.graph({startX, startY}, {goalX, goalY},
                                                programRule ? tamrel::GraphRule::Program
                                                            : tamrel::GraphRule::Visibility);
        std::vector<unsigned> links;
        links.reserve(graph.links.size() * 2);
        for (const auto& [from, to] : graph.links) {
            links.push_back(static_cast<unsigned>(from));
            links.push_back(static_cast<unsigned>(to));
        }
        val answer = val::object();
        answer.set("nodes", coordinatesOf(graph.nodes));
        answer.set("obstacles", typedArray("Int32Array", graph.obstacles));
        answer.set("corners", typedArray("Int32Array", graph.corners));
        answer.set("distancesToGoal", typedArray("Float64Array", graph.distancesToGoal));
        answer.set("links", typedArray("Uint32Array", links));
        answer.set("costs", typedArray("Float64Array", graph.costs));
        return answer;
    });
}

// The bytes in use on the module's heap: every world deleted gives back
// what it held.
double heapInUse()
{
    return static_cast<double>(mallinfo().uordblks);
}

} // namespace

EMSCRIPTEN_BINDINGS(tamrel)
{
    emscripten::class_<tamrel::World>("World")
        .class_function("fromCorners", &fromCorners)
        .class_function("fromRings", &fromRings)
        .class_function("fromGridMap", &fromGridMap)
        .function("obstacleAt", &obstacleAt)
        .function("nearestFreePoint", &nearestFreePoint)
        .class_function("random", &randomWorld)
        .class_function("fromGeoJson", &fromGeoJson)
        .function("toGeoJson", &tamrel::World::toGeoJson)
        .function("obstacleCount", &obstacleCount)
        .function("shortestPath", &shortestPath)
        .function("greedyRoute", &greedyRoute)
        .function("graph", &graph);
    emscripten::function("heapInUse", &heapInUse);
}
