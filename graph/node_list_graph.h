// A graph held as nodes and their link sets (GenArray<GraphNode>), read
// through the calls the walk and the search take from any graph: the goal,
// each node's h, and its links in order.
#pragma once

#include "containers/gen_array.h"
#include "graph/graph_node.h"
#include "graph/node_numbering.h"

class NodeListGraph {
public:
    explicit NodeListGraph(const GenArray<GraphNode>& nodes) : nodes(nodes) {}

    int nodeCount() const { return nodes.getLength(); }
    // The goal is the node with polygon index -1 and vertex 1, wherever it
    // stands.
    bool isGoal(int node) const
    {
        const GraphNode* at = nodes.get(node);
        return at->getPoly() == NO_POLYGON && at->getVertex() == GOAL_VERTEX;
    }
    double h(int node) const { return nodes.get(node)->getH(); }

    template <typename Visit>
    void forEachLink(int node, Visit visit) const
    {
        for (const Adjacency& link : nodes.get(node)->linksInOrder()) {
            visit(link.target, link.cost);
        }
    }

private:
    const GenArray<GraphNode>& nodes;
};
