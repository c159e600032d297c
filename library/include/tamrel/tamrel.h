// Tamrel's engine as a library: worlds of convex obstacles, their visibility
// graph built once and asked many times, the shortest path between any two
// points, the greedy walk as the Tamrel program walks it, and the program's
// picture of a world.
//
//     #include <tamrel/tamrel.h>
//     const tamrel::World world({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
//     if (const std::optional<tamrel::Path> path = world.shortestPath({-5, 5}, {15, 5})) {
//         // path->points: (-5, 5), (0, 0), (10, 0), (15, 5); path->length
//     }
//
// The obstacles are convex polygons of three or more corners; non-convex
// obstacles and holes are not supported yet. Coordinates are IEEE doubles,
// used exactly as given: the same world gives the same paths, to the last
// bit, on every machine.
//
// Two graphs stand side by side:
// - the visibility graph, on which shortestPath searches: the start, the
//   goal and every corner, two of them joined when they see each other (the
//   segment between them crosses no obstacle's side, and passes through no
//   corner that is not one of its ends), the start and the goal included;
// - the program's graph, which the greedy walk walks: the same, except that
//   its start and goal are never joined to each other, however clear the
//   view between them.
// In both, a corner is joined to the two next to it around its obstacle and
// never to the other corners of its own obstacle.
//
// A World is an immutable value: copies share what was built, and every
// call on it may be made from many threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#if defined(_WIN32)
#define TAMREL_API
#else
#define TAMREL_API __attribute__((visibility("default")))
#endif

namespace tamrel {

struct Point {
    double x = 0;
    double y = 0;
};

inline bool operator==(const Point& a, const Point& b)
{
    return a.x == b.x && a.y == b.y;
}

inline bool operator!=(const Point& a, const Point& b)
{
    return !(a == b);
}

// A convex obstacle's corners, in either winding; a ring that repeats its
// first corner at its end is taken without the repeat.
using Polygon = std::vector<Point>;

// The drawing area of the program's picture, in pixels: world units, the
// origin at its centre, y upward.
struct Size {
    int width = 664;
    int height = 339;
};

// An obstacle refused, by its index in the list it came in.
class TAMREL_API InvalidObstacle : public std::invalid_argument {
public:
    InvalidObstacle(std::size_t index, const std::string& reason);
    std::size_t index() const noexcept { return at; }
    // Why, without the index: "it is not convex: its corners turn the other way at corner 2".
    const std::string& reason() const noexcept { return why; }

private:
    std::size_t at;
    std::string why;
};

// A start or a goal refused: not a finite point, or inside an obstacle (its
// boundary included), which no path can leave.
class TAMREL_API InvalidPoint : public std::invalid_argument {
public:
    InvalidPoint(std::string which, std::optional<std::size_t> obstacle, const std::string& message);
    // "start" or "goal".
    const std::string& which() const noexcept { return name; }
    // The obstacle it lies in; none for a point that is not finite.
    std::optional<std::size_t> obstacle() const noexcept { return inside; }

private:
    std::string name;
    std::optional<std::size_t> inside;
};

// An end of one of shortestPaths' pairs refused: of every pair that has
// one, the pair of lowest index, whatever the threads' order.
class TAMREL_API InvalidPair : public InvalidPoint {
public:
    InvalidPair(std::size_t pair, const InvalidPoint& refused);
    std::size_t pair() const noexcept { return at; }

private:
    std::size_t at;
};

// A world file or GeoJSON text that is not one, or a file that cannot be
// read or written: the message names the source, where in it, and what is
// wrong.
class TAMREL_API WorldFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    WorldFileError(const std::string& message, int systemError);
    // The system's error number (errno) when a file could not be read or
    // written; 0 when the text itself is at fault.
    int systemError() const noexcept { return errorNumber; }

private:
    int errorNumber = 0;
};

// How the greedy walk ended: at the goal, at a node with no link to step
// along, or where its best step leads back onto the walk.
enum class WalkEnd { AtGoal, NowhereToGo, WouldWalkBack };

// "reached the goal", "nowhere to go", "would walk back": the names
// tamrel-scene's study writes.
TAMREL_API const char* walkEndName(WalkEnd end);

// The nodes of a graph: 0 is the start, then every corner, obstacle by
// obstacle and corner by corner, the goal last.
struct Path {
    std::vector<Point> points;
    std::vector<int> nodes;
    double length = 0;
};

struct GreedyRoute {
    std::vector<Point> points;
    std::vector<int> nodes;
    WalkEnd end = WalkEnd::AtGoal;
    // The sum of the costs of its steps.
    double length = 0;
};

enum class GraphRule {
    // The start and the goal joined when they see each other.
    Visibility,
    // The program's: the start and the goal never joined to each other.
    Program,
};

struct Graph {
    std::vector<Point> nodes;
    // The obstacle each node is a corner of, and which corner; -1 and 0 for
    // the start, -1 and 1 for the goal.
    std::vector<int> obstacles;
    std::vector<int> corners;
    // Each node's straight-line distance to the goal.
    std::vector<double> distancesToGoal;
    // Each connection once, the lower node first, node by node in the order
    // the program links them; its cost is the distance between its ends.
    std::vector<std::pair<int, int>> links;
    std::vector<double> costs;
};

// What the picture shows beside the world.
struct Frame {
    std::optional<Point> start;
    std::optional<Point> goal;
    // Where the red cursor marker stands, in whole world units.
    int cursorX = 0;
    int cursorY = 0;
    // The shortest route of the program's graph, in orange, over the frame.
    bool shortestRoute = false;
    // The greedy walk after this many steps over the frame; none when
    // negative.
    int walkSteps = -1;
};

struct BuildOptions {
    // The threads that build the world: 0 for the default, one for a small
    // world and every core for a large one.
    int threads = 0;
};

class TAMREL_API World {
public:
    // The obstacles in this order; throws InvalidObstacle for the first one
    // that is not a convex polygon of three or more distinct, finite
    // corners. The sight between the corners is worked out here, once.
    explicit World(const std::vector<Polygon>& obstacles, const BuildOptions& options = {});

    // The Tamrel program's world for a seed on a drawing area of this size,
    // after `regenerations` presses of "Check Tamrel": tamrel-scene --seed.
    // Throws std::invalid_argument for a side outside 64 to 4096 pixels.
    static World random(unsigned seed, Size size = Size{}, int regenerations = 0);

    // A world file's text (tamrel-scene's --world, or its --json output);
    // `source` names it in messages. Its start, goal, cursor and size become
    // the world's own.
    static World fromWorldFileText(const std::string& text, const std::string& source = "the world",
                                   const BuildOptions& options = {});
    static World load(const std::string& path, const BuildOptions& options = {});

    // The polygons of a GeoJSON text (a Polygon, a MultiPolygon, a Feature,
    // a FeatureCollection or a GeometryCollection; of each polygon its outer
    // ring, in either winding).
    static World fromGeoJson(const std::string& text, const BuildOptions& options = {});

    // A world file's text, and the file itself written whole or not at all:
    // the world's size, start, goal, cursor and obstacles. The format holds
    // coordinates within +-10000; a world beyond it throws WorldFileError.
    std::string toWorldFileText() const;
    void save(const std::string& path) const;

    // A FeatureCollection, a Feature with a closed counter-clockwise ring for
    // each obstacle.
    std::string toGeoJson() const;

    std::size_t obstacleCount() const;
    // The corners as the world holds them: counter-clockwise.
    std::vector<Polygon> obstacles() const;

    // The world's own drawing area, start, goal and cursor: from its file,
    // or the program's (664 x 339, (-200, 0), (200, 0), (0, 0)).
    Size size() const;
    Point start() const;
    Point goal() const;
    Point cursor() const;

    // The shortest path from start to goal on the visibility graph; none when
    // no path reaches the goal. Throws InvalidPoint for an end that is not
    // finite or lies inside an obstacle.
    std::optional<Path> shortestPath(Point start, Point goal) const;

    // shortestPath of every pair, on `threads` threads (0: every core).
    // Throws InvalidPair for a pair with an end that shortestPath refuses.
    std::vector<std::optional<Path>> shortestPaths(const std::vector<std::pair<Point, Point>>& pairs,
                                                   int threads = 0) const;

    // The greedy walk of the program's graph from start toward goal: from
    // each node to the linked one nearest the goal (distances truncated to
    // whole units, the first link winning a tie).
    GreedyRoute greedyRoute(Point start, Point goal) const;

    Graph graph(Point start, Point goal, GraphRule rule = GraphRule::Visibility) const;

    // The program's picture of the world, its graph and its greedy route, as
    // PNG bytes: what tamrel-scene --png writes. The start and the goal are
    // the world's own unless the frame gives them; they may lie anywhere,
    // inside an obstacle too, within +-1e9 of the origin, which the
    // picture's whole pixels hold. Beyond it throws InvalidPoint for a start
    // or goal, InvalidObstacle for an obstacle's corner, and
    // std::invalid_argument for the cursor.
    std::vector<std::uint8_t> png(const Frame& frame = {}) const;

    struct Built;

private:
    explicit World(std::shared_ptr<const Built> built);
    std::shared_ptr<const Built> built;
};

} // namespace tamrel
