#include "web/page_state.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/program_graph.h"

namespace page {

const char* const STATE_FIELD_NAMES[STATE_FIELDS] = {
    "revision", "obstacles", "startX",  "startY",  "goalX",   "goalY",
    "reaches",  "steps",     "regenerations", "cursorX", "cursorY", "figures",
};

namespace {

using nlohmann::json;

// What the graph and its routes follow from: the program rebuilds the graph
// when the start or the goal moves and when "Check Tamrel" scatters a new
// world, the page when it edits the world; nothing else changes them.
struct WorldKey {
    double startX = 0;
    double startY = 0;
    double goalX = 0;
    double goalY = 0;
    int regenerations = 0;
    int edits = 0;
    int obstacles = 0;
    bool drawing = false;

    bool operator==(const WorldKey& other) const
    {
        return startX == other.startX && startY == other.startY && goalX == other.goalX && goalY == other.goalY
            && regenerations == other.regenerations && edits == other.edits && obstacles == other.obstacles
            && drawing == other.drawing;
    }
};

int g_edits = 0;
std::optional<WorldKey> g_workedOutFor;
int g_fields[STATE_FIELDS] = {};
// The greedy walk of the world of g_workedOutFor, and its routes' figures
// once asked for.
GreedyWalk g_walk{{}, WalkEnd::NowhereToGo};
std::optional<std::string> g_figures;

WorldKey keyNow()
{
    return WorldKey{g_start.getX(), g_start.getY(), g_goal.getX(), g_goal.getY(), g_regenerations, g_edits,
                    g_polys.getLength(), g_canvas != nullptr};
}

// A node as the page names it: its index, where it stands, its distance to
// the goal, and what it is, a corner of an obstacle (both counted from 0)
// or the start or the goal (obstacle -1).
json nodeFigures(int index)
{
    const GraphNode* node = g_nodes.get(index);
    const Vector at = nodePosition(index);
    return {{"node", index},
            {"at", json::array({at.getX(), at.getY()})},
            {"h", node->getH()},
            {"obstacle", nodePoly(index)},
            {"corner", node->getVertex()}};
}

// Each node of the walk, and its links with each one's node.
json walkNodes(const std::vector<int>& walk)
{
    json nodes = json::array();
    for (const int index : walk) {
        json links = json::array();
        for (const Adjacency& link : g_nodes.get(index)->linksInOrder()) {
            links.push_back(nodeFigures(link.target));
        }
        json node = nodeFigures(index);
        node["links"] = std::move(links);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// The start and the goal see each other: neither lies in an obstacle and no
// obstacle's side crosses the segment between them. The program's graph
// never links them directly all the same.
bool startSeesGoal()
{
    for (int i = 0; i < g_polys.getLength(); ++i) {
        const Poly& poly = *g_polys.get(i);
        if (poly.contains(g_start) || poly.contains(g_goal) || poly.crossesSegment(g_start, g_goal)) {
            return false;
        }
    }
    return true;
}

// The study's figures for this world, as JSON: how the greedy walk ended,
// its length and hops, the shortest route's (null when no route reaches the
// goal), their ratio (null unless the walk arrived), whether the start and
// the goal see each other, and the walk itself.
std::string routeFigures(const GreedyWalk& walk)
{
    if (g_nodes.getLength() < 2) {
        return "null";
    }
    const std::optional<Route> shortest = shortestRoute(0, g_nodes.getLength() - 1);
    const double greedyLength = walkLength(walk.nodes);
    json figures = {{"end", outcomeName(walk.end)},
                    {"arrived", walk.end == WalkEnd::AtGoal},
                    {"greedyLength", greedyLength},
                    {"greedyHops", static_cast<int>(walk.nodes.size()) - 1},
                    {"shortestLength", nullptr},
                    {"shortestHops", nullptr},
                    {"ratio", nullptr},
                    {"startSeesGoal", startSeesGoal()},
                    {"walk", walkNodes(walk.nodes)}};
    if (shortest) {
        figures["shortestLength"] = shortest->length;
        figures["shortestHops"] = static_cast<int>(shortest->nodes.size()) - 1;
        if (walk.end == WalkEnd::AtGoal && shortest->length > 0) {
            figures["ratio"] = greedyLength / shortest->length;
        }
    }
    return figures.dump();
}

GreedyWalk walkNow()
{
    if (g_nodes.getLength() == 0) {
        return GreedyWalk{{}, WalkEnd::NowhereToGo};
    }
    return walkGreedily(0);
}

void workOut(const WorldKey& key)
{
    g_walk = walkNow();
    const GreedyWalk& walk = g_walk;
    g_fields[REVISION] += 1;
    g_fields[OBSTACLES] = g_polys.getLength();
    g_fields[START_X] = static_cast<int>(g_start.getX());
    g_fields[START_Y] = static_cast<int>(g_start.getY());
    g_fields[GOAL_X] = static_cast<int>(g_goal.getX());
    g_fields[GOAL_Y] = static_cast<int>(g_goal.getY());
    g_fields[REACHES] = walk.end == WalkEnd::AtGoal ? 1 : 0;
    g_fields[STEPS] = static_cast<int>(walk.nodes.size()) - 1;
    g_fields[REGENERATIONS] = g_regenerations;
    g_figures.reset();
    g_workedOutFor = key;
}

} // namespace

void worldEdited()
{
    ++g_edits;
}

const int* stateNow(bool withFigures)
{
    const WorldKey key = keyNow();
    if (!g_workedOutFor || !(*g_workedOutFor == key)) {
        workOut(key);
    }
    g_fields[CURSOR_X] = g_cursorX;
    g_fields[CURSOR_Y] = g_cursorY;
    g_fields[FIGURES] = 0;
    if (withFigures) {
        if (!g_figures) {
            g_figures = routeFigures(g_walk);
        }
        g_fields[FIGURES] = static_cast<int>(reinterpret_cast<std::uintptr_t>(g_figures->c_str()));
    }
    return g_fields;
}

} // namespace page
