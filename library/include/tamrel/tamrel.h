// Tamrel's engine as a library: worlds of obstacles (any simple polygons,
// with holes, overlapping, touching or nesting, inside an optional
// boundary), the exact shortest path between any two points, and for the
// program's kind of world (convex obstacles, no holes, no boundary) the
// greedy walk as the Tamrel program walks it and the program's picture.
//
//     #include <tamrel/tamrel.h>
//     const tamrel::World world({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
//     if (const std::optional<tamrel::Path> path = world.shortestPath({-5, 5}, {15, 5})) {
//         // path->points: (-5, 5), (0, 10), (10, 10), (15, 5); path->length
//     }
//
// The rule of the shortest path: the blocked region is the union of the
// closed obstacles, each its outline's inside less its holes' open insides,
// plus everything outside the boundary if there is one. A path is valid
// when no point of it lies in the blocked region's interior and it never
// passes through a point where the region pinches (two obstacles touching
// corner to corner or corner to side) from one free side to the other: it
// may run along the region's edge and bend at its corners, but not along a
// side two obstacles share. The answer is the shortest valid path, every
// decision exact for the doubles given (no tolerance); a world scaled by a
// power of two, or translated exactly, gives the same path scaled or
// translated, to the bit.
//
// Two graphs stand side by side:
// - the tangent graph, on which shortestPath searches: its nodes are the
//   corners where a shortest path can bend (a free sector of a half turn or
//   more), two of them linked when a path may run straight between them and
//   the link is tangent to the blocked region at both ends;
// - the program's graph, which the greedy walk walks: the start, the goal
//   and every corner of the program's convex obstacles, joined when they see
//   each other by the program's own test, the start and the goal never to
//   each other.
// A World is an immutable value: copies share what was built, and every
// call on it may be made from many threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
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

// A ring of corners, in either winding; a ring that repeats its first
// corner at its end is taken without the repeat, and a corner repeated one
// after the other is taken once.
using Polygon = std::vector<Point>;

// A simple polygon (convex or not) less its holes, each a simple polygon.
struct Obstacle {
    Obstacle() = default;
    Obstacle(Polygon outline, std::vector<Polygon> holes = {}) : outline(std::move(outline)), holes(std::move(holes)) {}
    Obstacle(std::initializer_list<Point> corners) : outline(corners) {}
    Polygon outline;
    std::vector<Polygon> holes;
};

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
    // Why, without the index: "it crosses or touches itself: sides 0 and 2
    // meet", "hole 1 of obstacle 3: it has no area: ...".
    const std::string& reason() const noexcept { return why; }

private:
    std::size_t at;
    std::string why;
};

// The boundary refused, with the reason: as for an obstacle's ring.
class TAMREL_API InvalidBoundary : public std::invalid_argument {
public:
    explicit InvalidBoundary(const std::string& reason);
    const std::string& reason() const noexcept { return why; }

private:
    std::string why;
};

// A start or a goal refused: not a finite point, or in the blocked region's
// interior (inside an obstacle, on a side two obstacles share, or outside
// the boundary), which no path can leave. For the program's calls
// (greedyRoute, graph with GraphRule::Program) an obstacle's own boundary
// is inside too.
class TAMREL_API InvalidPoint : public std::invalid_argument {
public:
    InvalidPoint(std::string which, std::optional<std::size_t> obstacle, const std::string& message);
    // "start" or "goal".
    const std::string& which() const noexcept { return name; }
    // The first obstacle whose closed region holds it; none for a point that
    // is not finite or lies outside the boundary.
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

// A batch of shortestPaths given up before its end, because its caller
// asked it to stop.
class TAMREL_API Stopped : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How the greedy walk ended: at the goal, at a node with no link to step
// along, or where its best step leads back onto the walk.
enum class WalkEnd { AtGoal, NowhereToGo, WouldWalkBack };

// "goal", "nowhere to go", "would walk back".
TAMREL_API const char* walkEndName(WalkEnd end);

// The nodes of a path and of a graph: 0 is the start and the goal is last.
// Between them, on the tangent graph (shortestPath, GraphRule::Visibility),
// the corners where a path can bend, in increasing order of x then y (a
// corner with two such free sectors, at a pinch, twice); on the program's
// graph every corner, obstacle by obstacle and corner by corner.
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
    // The tangent graph, which shortestPath searches, with its two ends: the
    // start and the goal linked to the nodes they see (tangent at the node),
    // and to each other when they see each other.
    Visibility,
    // The program's: the start and the goal never joined to each other.
    Program,
};

struct Graph {
    std::vector<Point> nodes;
    // The obstacle each node is a corner of, and which corner; -1 and 0 for
    // the start, -1 and 1 for the goal. On the tangent graph, the first
    // obstacle with a ring cornered there and the corner's index in its
    // ring as obstacles() gives it (holes after the outline, counted on);
    // -2 and the corner for a corner of the boundary.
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
    // The obstacles in this order, in free space or within a boundary;
    // throws InvalidObstacle for the first one with a ring (its outline,
    // then its holes) that is not a simple polygon of three or more
    // distinct, finite corners with an area, InvalidBoundary likewise. The
    // tangent graph is worked out here, once.
    explicit World(const std::vector<Obstacle>& obstacles, const BuildOptions& options = {});
    World(const std::vector<Obstacle>& obstacles, const Polygon& boundary, const BuildOptions& options = {});
    // Obstacles without holes, as a list of polygons.
    template <typename Outline, typename = std::enable_if_t<std::is_same_v<Outline, Polygon>>>
    explicit World(const std::vector<Outline>& outlines, const BuildOptions& options = {})
        : World(std::vector<Obstacle>(outlines.begin(), outlines.end()), options)
    {
    }

    // A grid map in the text format of the grid pathfinding benchmarks: the
    // lines "type octile", "height H", "width W" and "map", then H rows of W
    // characters, '.', 'G' and 'S' passable, '@', 'O', 'T' and 'W' blocked.
    // A blocked cell at column x of row y (rows counted from the first, 0)
    // is the unit square [x, x + 1] x [y, y + 1]; the cells are merged into
    // rectangles. The map's outside is open: no boundary. Throws
    // WorldFileError naming the line of text that is not of the format.
    static World fromGridMap(const std::string& text, const BuildOptions& options = {});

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
    // ring and its holes, in either winding; a Feature whose properties hold
    // "tamrel": "boundary" is the boundary).
    static World fromGeoJson(const std::string& text, const BuildOptions& options = {});

    // A world file's text, and the file itself written whole or not at all:
    // the world's size, start, goal, cursor and obstacles. A world within
    // +-10000 is written as the program writes it, which tamrel-scene reads;
    // one beyond, in the version of the file ("version": 2) whose
    // coordinates are any finite numbers, which fromWorldFileText and load
    // read and the program refuses by name.
    std::string toWorldFileText() const;
    void save(const std::string& path) const;

    // A FeatureCollection: a Feature for each obstacle, its rings closed,
    // the outline counter-clockwise and its holes clockwise, and for the
    // boundary, if any, a last Feature whose properties are
    // {"tamrel": "boundary"}, which fromGeoJson reads back as the boundary.
    std::string toGeoJson() const;

    std::size_t obstacleCount() const;
    // The corners as the world holds them: outlines counter-clockwise, holes
    // clockwise, corners repeated one after the other taken once.
    std::vector<Obstacle> obstacles() const;
    // The boundary, counter-clockwise; none when the world has none.
    std::optional<Polygon> boundary() const;

    // The first obstacle whose closed region (its outline and inside, less
    // its holes' open insides) holds the point; none when none does.
    std::optional<std::size_t> obstacleAt(Point point) const;
    // The point itself when a path may start there; else the nearest point
    // that a path may start from (of the free region's closure), rounded to
    // doubles and moved by ulps onto the free side where rounding put it
    // inside. Throws InvalidPoint for a point that is not finite.
    Point nearestFreePoint(Point point) const;

    // The world's own drawing area, start, goal and cursor: from its file,
    // or the program's (664 x 339, (-200, 0), (200, 0), (0, 0)).
    Size size() const;
    Point start() const;
    Point goal() const;
    Point cursor() const;

    // The shortest valid path from start to goal, on the tangent graph; none
    // when no valid path reaches the goal. Throws InvalidPoint for an end
    // that is not finite or lies in the blocked region's interior.
    std::optional<Path> shortestPath(Point start, Point goal) const;

    // shortestPath of every pair, on `threads` threads (0: every core).
    // Throws InvalidPair for a pair with an end that shortestPath refuses.
    // `stopRequested`, when given, is called before each pair, from the
    // threads at once: once it returns true no further pair is begun, the
    // threads end and Stopped is thrown (a Ctrl+C, a deadline).
    std::vector<std::optional<Path>> shortestPaths(const std::vector<std::pair<Point, Point>>& pairs,
                                                   int threads = 0,
                                                   const std::function<bool()>& stopRequested = {}) const;

    // The greedy walk of the program's graph from start toward goal: from
    // each node to the linked one nearest the goal (distances truncated to
    // whole units, the first link winning a tie). greedyRoute, graph with
    // GraphRule::Program and png need the program's kind of world (convex
    // obstacles, no holes, no boundary): on another they throw
    // std::invalid_argument saying why.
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
