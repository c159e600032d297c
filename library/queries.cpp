// What a built world answers for a start and a goal: the shortest path on
// the tangent graph, the greedy walk and either graph, each linking only the
// two points to what was worked out when the world was built.
#include <algorithm>
#include <atomic>
#include <mutex>

#include "free_space/shortest_path.h"
#include "free_space/sight.h"
#include "graph/greedy_route.h"
#include "graph/shortest_route.h"
#include "library/built_world.h"
#include "library/work_threads.h"

namespace tamrel {
namespace {

// Every query works from the shared World::Built and takes one of two ways through it.
// shortestPath, shortestPaths and graph under GraphRule::Visibility turn their points into places
// with freePlace and search built->region and built->tangents, which any world has. greedyRoute
// and graph under the other rule go through programGraphOf, which needs the program's polygons and
// throws std::invalid_argument for a world without them. Both ways check the start before the
// goal, and both before any search, so a refused point costs no graph work.
QueryGraph programGraphOf(const World::Built& built, const Point& start, const Point& goal, const char* call)
{
    // polys() has to come before sight(): it throws when the world has no program polygons, while
    // sight() dereferences them without asking.
    const GenArray<Poly>& polys = built.polys(call);
    checkEnd(polys, start, "start");
    checkEnd(polys, goal, "goal");
    return QueryGraph(built.sight(), vectorOf(start), vectorOf(goal), QueryGraph::Ends::NeverJoined);
}

// Where each tangent-graph node is a corner: the first obstacle with a ring
// cornered there (-2 for the boundary alone) and the corner's index in that
// ring as obstacles() tells it.
std::pair<int, int> cornerOf(const free_space::Region& region, const Point2& at)
{
    // The first ring in the region's order that holds exactly this point wins, so a corner shared
    // by two obstacles is told for the earlier one only.
    for (const free_space::RegionRing& ring : region.rings()) {
        const auto k = static_cast<std::size_t>(std::find(ring.corners.begin(), ring.corners.end(), at)
                                                - ring.corners.begin());
        if (k == ring.corners.size()) {
            continue;
        }
        if (ring.role == free_space::RingRole::Boundary) {
            return {-2, static_cast<int>(k)};
        }
        // A hole is told clockwise: its corners the other way round.
        const std::size_t corner = ring.role == free_space::RingRole::Hole ? ring.corners.size() - 1 - k : k;
        // The index is turned to match obstacles(), which reverses each hole: in a hole of 4
        // corners the one found at k = 0 is told as 3, and k = 3 as 0. An outline keeps k.
        return {static_cast<int>(ring.obstacle), static_cast<int>(corner)};
    }
    // A point that is no ring's corner gets the same pair as corner 0 of the boundary, so this
    // answer alone does not tell the two apart.
    return {-2, 0};
}

std::vector<Point> pointsOf(const QueryGraph& graph, const std::vector<int>& nodes)
{
    std::vector<Point> points;
    points.reserve(nodes.size());
    for (const int node : nodes) {
        points.push_back(pointOf(graph.position(node)));
    }
    return points;
}

WalkEnd endOf(::WalkEnd end)
{
    switch (end) {
    case ::WalkEnd::AtGoal:
        return WalkEnd::AtGoal;
    case ::WalkEnd::NowhereToGo:
        return WalkEnd::NowhereToGo;
    case ::WalkEnd::WouldWalkBack:
        break;
    }
    return WalkEnd::WouldWalkBack;
}

} // namespace

// An empty result means that both points were accepted but no path joins them; a refused point
// throws InvalidPoint instead. shortestPaths calls this from several threads at once on one world,
// so it must go on changing nothing in built.
std::optional<Path> World::shortestPath(Point start, Point goal) const
{
    const free_space::Place from = freePlace(*built, start, "start");
    const free_space::Place to = freePlace(*built, goal, "goal");
    const std::optional<free_space::FoundPath> found
        = free_space::shortestPathBetween(built->region, built->tangents, from, to);
    if (!found) {
        return std::nullopt;
    }
    Path path{{}, found->nodes, found->length};
    for (const Point2& p : found->points) {
        path.points.push_back(pointOf(p));
    }
    return path;
}

// Each task writes only its own slot of paths, which has its full size before the threads start,
// so results need no lock and keep the order of pairs. An exception other than InvalidPoint leaves
// the task and is thrown again by forEachOnThreads.
std::vector<std::optional<Path>> World::shortestPaths(const std::vector<std::pair<Point, Point>>& pairs,
                                                      int threads, const std::function<bool()>& stopRequested) const
{
    std::vector<std::optional<Path>> paths(pairs.size());
    // The refused pair of lowest index is the one told: every pair below the
    // lowest refused so far is still asked, and none above it need be.
    std::atomic<std::size_t> lowestRefused{pairs.size()};
    // Guards refusal together with the compare-and-set of lowestRefused, so the two always speak
    // of the same pair.
    std::mutex refusing;
    std::optional<InvalidPoint> refusal;
    std::atomic<bool> stopped{false};
    forEachOnThreads(static_cast<int>(pairs.size()), threads, [&](int k) {
        const auto at = static_cast<std::size_t>(k);
        // If pair 7 is refused, pairs from 8 on are skipped but pair 3 is still asked, and its
        // refusal would replace that of 7. Before any refusal the limit is pairs.size(), which
        // skips nothing.
        if (at > lowestRefused || stopped) {
            return;
        }
        // Asked before each pair, perhaps by several threads at once, so the callback must bear
        // that. A path already being searched runs to its end.
        if (stopRequested && stopRequested()) {
            stopped = true;
            return;
        }
        try {
            paths[at] = shortestPath(pairs[at].first, pairs[at].second);
        } catch (const InvalidPoint& refused) {
            const std::lock_guard<std::mutex> hold(refusing);
            // Compared again under the lock, since another thread may have recorded a lower pair
            // while this one was searching.
            if (at < lowestRefused) {
                lowestRefused = at;
                refusal = refused;
            }
        }
    });
    // Stopping is told before a refusal: a stopped batch may have left lower pairs unasked, so the
    // lowest refused index would not be certain.
    if (stopped) {
        throw Stopped("the batch of shortest paths was stopped before its end");
    }
    if (refusal) {
        throw InvalidPair(lowestRefused, *refusal);
    }
    return paths;
}

GreedyRoute World::greedyRoute(Point start, Point goal) const
{
    const QueryGraph graph = programGraphOf(*built, start, goal, "greedyRoute");
    const GreedyWalk walk = walkGreedilyOn(graph, 0);
    return GreedyRoute{pointsOf(graph, walk.nodes), walk.nodes, endOf(walk.end), walkLengthOn(graph, walk.nodes)};
}

// Both rules fill the same layout: nodes, obstacles, corners and distancesToGoal run in parallel
// by node number, links and costs by link number. A link is stored with its lower node first.
Graph World::graph(Point start, Point goal, GraphRule rule) const
{
    Graph result;
    if (rule == GraphRule::Visibility) {
        const free_space::Place from = freePlace(*built, start, "start");
        const free_space::Place to = freePlace(*built, goal, "goal");
        const auto& nodes = built->tangents.nodes();
        // With 5 tangent nodes the start is 0, tangent node n is n + 1 (1 to 5), and the goal is
        // 6.
        const int goalNode = static_cast<int>(nodes.size()) + 1;
        const auto add = [&](const Point2& at, std::pair<int, int> corner) {
            result.nodes.push_back(pointOf(at));
            result.obstacles.push_back(corner.first);
            result.corners.push_back(corner.second);
            result.distancesToGoal.push_back(free_space::distanceBetween(at, to.at));
        };
        // Costs are measured from result.nodes, so both ends must have been added before they are
        // linked.
        const auto link = [&](int a, int b) {
            result.links.emplace_back(a, b);
            result.costs.push_back(free_space::distanceBetween(point2Of(result.nodes[static_cast<std::size_t>(a)]),
                                                               point2Of(result.nodes[static_cast<std::size_t>(b)])));
        };
        // Obstacle -1 marks an end that is no corner; the second number tells the start (0) from
        // the goal (1).
        add(from.at, {-1, 0});
        for (const free_space::Node& node : nodes) {
            add(node.place.at, cornerOf(built->region, node.place.at));
        }
        add(to.at, {-1, 1});
        // The goal's view is gathered once here and its links are written later, in the loop over
        // nodes, so that they stay grouped under their lower node.
        std::vector<bool> seesGoal(nodes.size(), false);
        built->tangents.forEachVisibleNode(to, false, 0, [&](int m) { seesGoal[static_cast<std::size_t>(m)] = true; });
        built->tangents.forEachVisibleNode(from, false, 0, [&](int m) { link(0, m + 1); });
        // The tangent graph holds neither end, so the straight line between them needs a test of
        // its own.
        if (free_space::seesStraight(built->region, from, to)) {
            link(0, goalNode);
        }
        for (int n = 0; n < static_cast<int>(nodes.size()); ++n) {
            built->tangents.forEachLink(n, [&](int m) {
                // Taken from the lower node only: tangent nodes 2 and 5 give the link 3 to 6 while
                // n is 2, and nothing while n is 5.
                if (m > n) {
                    link(n + 1, m + 1);
                }
            });
            if (seesGoal[static_cast<std::size_t>(n)]) {
                link(n + 1, goalNode);
            }
        }
        return result;
    }
    const QueryGraph graph = programGraphOf(*built, start, goal, "graph with GraphRule::Program");
    for (int node = 0; node < graph.nodeCount(); ++node) {
        result.nodes.push_back(pointOf(graph.position(node)));
        result.obstacles.push_back(graph.polygonOf(node));
        result.corners.push_back(graph.vertexOf(node));
        result.distancesToGoal.push_back(graph.h(node));
        graph.forEachLink(node, [&](int target, double cost) {
            if (target > node) {
                result.links.emplace_back(node, target);
                result.costs.push_back(cost);
            }
        });
    }
    return result;
}

} // namespace tamrel
