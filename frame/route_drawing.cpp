/*
 * Works out the greedy walk from a node and joins each pair of consecutive nodes with a segment; a
 * walk of fewer than two nodes draws nothing.
 */
#include "frame/route_drawing.h"

#include <vector>

#include "graph/greedy_route.h"
#include "graph/node_lookup.h"
#include "render/canvas.h"
#include "render/palette.h"

void drawRoute(Canvas& canvas, const WorldView& world, const GenArray<GraphNode>& nodes, int i)
{
    const std::vector<int> walk = walkGreedily(nodes, i).nodes;
    for (std::size_t k = 1; k < walk.size(); ++k) {
        canvas.drawSegment(nodePosition(world, nodes, walk[k - 1]), nodePosition(world, nodes, walk[k]),
                           ROUTE_COLOUR);
    }
}
