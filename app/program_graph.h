// The program's operations on its own graph: the engine's builder, look-ups,
// walk, search and drawing, each called on the program's world (its
// globals) and drawn on its canvas.
#pragma once

#include <optional>
#include <vector>

#include "graph/graph_builder.h"
#include "graph/greedy_route.h"
#include "graph/shortest_route.h"

// Rebuilds g_nodes from g_start, g_polys and g_goal.
void buildGraph();
// The same graph, its work handed to the runner.
void buildGraph(const WorkRunner& runner);

// Whether nodes a and b of g_nodes see each other (graph/line_of_sight.h).
bool isBlocked(int a, int b);

// The node's polygon index; -1 for the start, the goal and an index outside
// the graph.
int nodePoly(int index);
// The node's position now: g_start, g_goal or its polygon corner; the
// default point (0, 0, 0) for an index outside the graph.
Vector nodePosition(int index);

// The greedy walk on g_nodes from node i.
GreedyWalk walkGreedily(int i);
// Draws each step of the greedy walk from node i on g_canvas in blue.
void drawRoute(int i);

// Dijkstra's shortest path in g_nodes; empty when `to` cannot be reached.
std::optional<Route> shortestRoute(int from, int to);
// The sum of the link costs of g_nodes along consecutive nodes of a walk.
double walkLength(const std::vector<int>& walk);

// The graph layer on g_canvas.
void drawGraph();
void drawNodeLinks(int index);
void drawLink(int a, int b);

// The overlays (graph/route_overlay.h) on g_canvas.
void drawShortestRoute(const std::vector<int>& route);
void drawWalkAfter(const std::vector<int>& walk, int steps);
