/*
 * Binds the engine's graph functions to the program's globals: each function calls the overload of
 * its own name that takes the world, the graph or the canvas as arguments. The longer argument
 * list selects that overload, so nothing here recurses. Links come from g_nodes as last built,
 * while the world is read at the call, so buildGraph has to run again after the start, the goal or
 * the polygons change.
 */
#include "app/program_graph.h"

#include "app/globals.h"
#include "app/program_world.h"
#include "frame/graph_layer.h"
#include "frame/route_drawing.h"
#include "frame/route_overlay.h"
#include "graph/line_of_sight.h"
#include "graph/node_lookup.h"

void buildGraph()
{
    buildGraph(programWorld(), g_nodes);
}

void buildGraph(const WorkRunner& runner)
{
    buildGraph(programWorld(), g_nodes, runner);
}

bool isBlocked(int a, int b)
{
    return isBlocked(programWorld(), g_nodes, a, b);
}

int nodePoly(int index)
{
    return nodePoly(g_nodes, index);
}

Vector nodePosition(int index)
{
    return nodePosition(programWorld(), g_nodes, index);
}

GreedyWalk walkGreedily(int i)
{
    return walkGreedily(g_nodes, i);
}

void drawRoute(int i)
{
    // Dereferences g_canvas, as the drawing calls below do, so they may run only while the canvas
    // exists.
    drawRoute(*g_canvas, programWorld(), g_nodes, i);
}

std::optional<Route> shortestRoute(int from, int to)
{
    return shortestRoute(g_nodes, from, to);
}

double walkLength(const std::vector<int>& walk)
{
    return walkLength(g_nodes, walk);
}

void drawGraph()
{
    drawGraph(*g_canvas, programWorld(), g_nodes);
}

void drawNodeLinks(int index)
{
    drawNodeLinks(*g_canvas, programWorld(), g_nodes, index);
}

void drawLink(int a, int b)
{
    drawLink(*g_canvas, programWorld(), g_nodes, a, b);
}

void drawShortestRoute(const std::vector<int>& route)
{
    drawShortestRoute(*g_canvas, programWorld(), g_nodes, route);
}

void drawWalkAfter(const std::vector<int>& walk, int steps)
{
    drawWalkAfter(*g_canvas, programWorld(), g_nodes, walk, steps);
}
