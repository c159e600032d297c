// The one seam between the web page's Explore panel (web/page/explore.mjs) and the
// program: the world out and in, the changes the panel makes to it, what is
// drawn over the frame, and the routes' figures. The panel calls these while
// the program waits for input; each change builds the graph again and shows
// the frame, as a click does. Texts returned stay valid until the next call.
#include <nlohmann/json.hpp>

#include <optional>
#include <random>
#include <string>

#include "app/globals.h"
#include "app/program_graph.h"
#include "app/frame.h"
#include "app/frame_overlay.h"
#include "graph/graph_node.h"
#include "render/canvas.h"
#include "web/world_edit.h"
#include "web/world_text.h"

namespace {

using nlohmann::json;

const char* kept(std::string text)
{
    static std::string keeper;
    keeper = std::move(text);
    return keeper.c_str();
}

void rebuildAndShow()
{
    buildGraph();
    renderFrame();
}

json position(int node)
{
    const Vector at = nodePosition(node);
    return json::array({at.getX(), at.getY()});
}

// Each node of the walk: where it stands, its distance to the goal, and its
// links with where each leads and that node's distance to the goal.
json walkNodes(const std::vector<int>& walk)
{
    json nodes = json::array();
    for (const int index : walk) {
        const GraphNode* node = g_nodes.get(index);
        json links = json::array();
        for (const Adjacency& link : node->linksInOrder()) {
            links.push_back(
                {{"node", link.target}, {"at", position(link.target)}, {"h", g_nodes.get(link.target)->getH()}});
        }
        nodes.push_back({{"node", index}, {"at", position(index)}, {"h", node->getH()}, {"links", links}});
    }
    return nodes;
}

std::mt19937& addingGenerator()
{
    // The same first obstacle added to the same world on every visit.
    static std::mt19937 generator(1);
    return generator;
}

} // namespace

extern "C" {

// Draws the shortest route (when `shortest` is not 0) and the greedy walk
// after `walkSteps` steps (none when negative) over the frame from now on.
void tamrelShowOverlay(int shortest, int walkSteps)
{
    setFrameOverlay(FrameOverlay{shortest != 0, walkSteps});
    renderFrame();
}

// The study's figures for this world, as JSON: how the greedy walk ended,
// its length and hops, the shortest route's (null when no route reaches the
// goal), their ratio (null unless the walk arrived), and the walk itself.
const char* tamrelRouteFigures()
{
    if (g_nodes.getLength() < 2) {
        return "null";
    }
    const GreedyWalk walk = walkGreedily(0);
    const std::optional<Route> shortest = shortestRoute(0, g_nodes.getLength() - 1);
    const double greedyLength = walkLength(walk.nodes);
    json figures = {{"end", outcomeName(walk.end)},
                    {"arrived", walk.end == WalkEnd::AtGoal},
                    {"greedyLength", greedyLength},
                    {"greedyHops", static_cast<int>(walk.nodes.size()) - 1},
                    {"shortestLength", nullptr},
                    {"shortestHops", nullptr},
                    {"ratio", nullptr},
                    {"walk", walkNodes(walk.nodes)}};
    if (shortest) {
        figures["shortestLength"] = shortest->length;
        figures["shortestHops"] = static_cast<int>(shortest->nodes.size()) - 1;
        if (walk.end == WalkEnd::AtGoal && shortest->length > 0) {
            figures["ratio"] = greedyLength / shortest->length;
        }
    }
    return kept(figures.dump());
}

const char* tamrelWorldText()
{
    return kept(explore::worldText());
}

// Empty when the world was opened and shown; otherwise why not, with the
// world left as it was.
const char* tamrelOpenWorld(const char* text, const char* source)
{
    std::string problem = explore::openWorld(text, source);
    if (problem.empty()) {
        renderFrame();
    }
    return kept(std::move(problem));
}

int tamrelObstacleAt(int x, int y)
{
    return explore::obstacleAt(Vector(x, y, 0));
}

void tamrelMoveObstacle(int index, int dx, int dy)
{
    explore::moveObstacle(index, dx, dy);
    rebuildAndShow();
}

void tamrelRemoveObstacle(int index)
{
    explore::removeObstacle(index);
    rebuildAndShow();
}

// 1 when an obstacle was added, 0 when none fitted.
int tamrelAddObstacle()
{
    if (g_canvas == nullptr
        || !explore::addObstacleWhereItFits(g_canvas->getHalfWidth(), g_canvas->getHalfHeight(), addingGenerator())) {
        return 0;
    }
    rebuildAndShow();
    return 1;
}

} // extern "C"
