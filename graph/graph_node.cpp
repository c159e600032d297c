/*
 * Allocates the link before insert, whose answer decides who owns it.
 */
#include "graph/graph_node.h"

bool GraphNode::addLink(int target, double cost)
{
    auto* link = new Adjacency(target, cost);
    if (links.insert(link)) {
        return true;
    }
    delete link;
    return false;
}
