// The tangent graph of the free space: its nodes are the positions with a
// free sector of a half turn or more (each such sector a node), and two
// nodes are linked when each sees the other and the link is tangent at both
// (the blocked wedge of each lies on one side of the link's line). Only
// such links can lie on a shortest path.
#pragma once

#include <functional>
#include <vector>

#include "free_space/free_sectors.h"
#include "free_space/mesh/free_space_mesh.h"
#include "free_space/region.h"
#include "free_space/tangent_cone.h"

namespace free_space {

// Calls task(k) for k in [0, count), on whatever threads the caller has.
using ForEachItem = std::function<void(int count, const std::function<void(int)>& task)>;

struct Node {
    Place place;
    // The position it stands at, in Region::positions().
    int position;
};

class TangentGraph {
public:
    TangentGraph(const Region& region, const ForEachItem& forEach);

    const std::vector<Node>& nodes() const { return nodeList; }
    // The nodes linked to `node`, in increasing order.
    template <typename Visit>
    void forEachLink(int node, Visit&& visit) const
    {
        for (int k = linkStart[static_cast<std::size_t>(node)]; k < linkStart[static_cast<std::size_t>(node) + 1]; ++k) {
            visit(linked[static_cast<std::size_t>(k)]);
        }
    }
    std::size_t linkCount() const { return linked.size() / 2; }

    // visit(node) for every node from `firstNode` on, in order, that the
    // source sees with the link tangent at the node (and at the source too
    // when `tangentAtSource`), but for a node at the source's own point.
    // Sight by triangular expansion on the free space's mesh.
    void forEachVisibleNode(const Place& source, bool tangentAtSource, int firstNode,
                            const std::function<void(int)>& visit) const;

    // The same, every node tried by the plain sight test: the reference the
    // mesh is held to, and the way for a source beyond the mesh.
    void forEachVisibleNodePlainly(const Place& source, bool tangentAtSource, int firstNode,
                                   const std::function<void(int)>& visit) const;

private:
    const Region& region;
    FreeSpaceMesh mesh;
    // True when the mesh numbers the nodes as the graph does (both by
    // position; no corner has two sectors of a half turn or more).
    bool meshAgrees = false;
    std::vector<Node> nodeList;
    std::vector<TangentCone> cones;
    std::vector<int> linkStart;
    std::vector<int> linked;
};

} // namespace free_space
