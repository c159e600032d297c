// The tangent graph: each node's sight by triangular expansion on the
// mesh, the tangency at the far end tested here; the plain pair-by-pair
// sight kept beside it.
#include "free_space/tangent_graph.h"

#include <algorithm>
#include <optional>

#include "free_space/mesh/expansion.h"
#include "free_space/sight.h"

namespace free_space {

namespace {

// The region's rings for its mesh; none when they do not fit one, whose
// sight is then the plain one.
std::vector<MeshRing> meshRings(const Region& region)
{
    std::vector<MeshRing> rings;
    for (const RegionRing& ring : region.rings()) {
        const bool boundary = ring.role == RingRole::Boundary;
        rings.push_back(MeshRing{ring.corners, boundary ? -1 : static_cast<int>(ring.obstacle), ring.role == RingRole::Hole});
    }
    return FreeSpaceMesh::canHold(rings) ? rings : std::vector<MeshRing>{};
}

} // namespace

// Builds in an order that matters: nodeList, then cones, which share its indices, then meshAgrees,
// because the link search through forEachVisibleNode reads all three. The graph keeps a reference
// to region, which must outlive it.
TangentGraph::TangentGraph(const Region& region, const ForEachItem& forEach) : region(region), mesh(meshRings(region))
{
    std::vector<Place> places(region.positions().size());
    // Tasks may run on several threads, so places has its full size beforehand and each task
    // writes its own slot. forEach must finish them before it returns, since the next loop reads
    // the results.
    forEach(static_cast<int>(places.size()),
            [&](int k) { places[static_cast<std::size_t>(k)] = placeAt(region, region.positions()[static_cast<std::size_t>(k)]); });
    for (std::size_t k = 0; k < places.size(); ++k) {
        for (const Sector& sector : places[k].sectors) {
            if (bendsPaths(places[k].at, sector)) {
                // A node keeps just the sector that bends paths, not the position's others, so
                // sectors.front() is that sector when a node is later the source.
                nodeList.push_back(Node{Place{places[k].at, {sector}}, static_cast<int>(k)});
            }
        }
    }
    for (const Node& node : nodeList) {
        cones.emplace_back(node.place.at, node.place.sectors.front());
    }
    meshAgrees = mesh.nodes().size() == nodeList.size();
    // The mesh's node numbers serve as indices into cones, so equal counts are not enough: nodes
    // of the same number must stand at the same point, or sight falls back to the plain test.
    for (std::size_t n = 0; meshAgrees && n < nodeList.size(); ++n) {
        meshAgrees = mesh.triangulation().points().rounded(mesh.sectors()[mesh.nodes()[n]].vertex) == nodeList[n].place.at;
    }
    const int count = static_cast<int>(nodeList.size());
    std::vector<std::vector<int>> later(nodeList.size());
    // Starting at n + 1 tries each pair once, from its lower node, and task n writes to later[n]
    // alone.
    forEach(count, [&](int n) {
        forEachVisibleNode(nodeList[static_cast<std::size_t>(n)].place, true, n + 1,
                           [&](int m) { later[static_cast<std::size_t>(n)].push_back(m); });
    });
    // Each link once from its lower end; the lists of both ends from them.
    std::vector<int> degree(nodeList.size(), 0);
    for (std::size_t n = 0; n < later.size(); ++n) {
        degree[n] += static_cast<int>(later[n].size());
        for (const int m : later[n]) {
            ++degree[static_cast<std::size_t>(m)];
        }
    }
    // With links 0-2 and 1-2 the degrees are 1, 1, 2, linkStart is 0, 1, 2, 4 and linked ends as
    // 2, 2, 0, 1, where the last two places are node 2's list.
    linkStart.assign(nodeList.size() + 1, 0);
    for (std::size_t n = 0; n < nodeList.size(); ++n) {
        linkStart[n + 1] = linkStart[n] + degree[n];
    }
    linked.assign(static_cast<std::size_t>(linkStart.back()), 0);
    std::vector<int> filled(linkStart.begin(), linkStart.end() - 1);
    // Lower neighbours first, in order, then the higher ones: each list
    // comes out sorted.
    for (std::size_t n = 0; n < later.size(); ++n) {
        for (const int m : later[n]) {
            linked[static_cast<std::size_t>(filled[static_cast<std::size_t>(m)]++)] = static_cast<int>(n);
        }
    }
    for (std::size_t n = 0; n < later.size(); ++n) {
        for (const int m : later[n]) {
            linked[static_cast<std::size_t>(filled[n]++)] = m;
        }
        std::vector<int>().swap(later[n]);
    }
}

void TangentGraph::forEachVisibleNode(const Place& source, bool tangentAtSource, int firstNode,
                                      const std::function<void(int)>& visit) const
{
    std::vector<int> seen;
    bool found = false;
    if (meshAgrees && tangentAtSource) {
        // A node: the mesh's node at its corner.
        const int node = mesh.nodeAt(source.at);
        if (node >= 0) {
            nodesSeenFromNode(mesh, node, true, seen);
            found = true;
        }
    } else if (meshAgrees) {
        found = nodesSeenFromPoint(mesh, source.at, seen) == PointSight::Seen;
    }
    // The mesh has no answer when it disagrees with the graph, has no node at the source, or the
    // point search returns something other than Seen. Whatever seen holds is then ignored.
    if (!found) {
        forEachVisibleNodePlainly(source, tangentAtSource, firstNode, visit);
        return;
    }
    std::vector<int> nodes;
    for (const int n : seen) {
        if (n >= firstNode && cones[static_cast<std::size_t>(n)].holds(source.at)) {
            nodes.push_back(n);
        }
    }
    // The constructor relies on this order: its link lists come out sorted because the lists in
    // later are.
    std::sort(nodes.begin(), nodes.end());
    for (const int n : nodes) {
        visit(n);
    }
}

void TangentGraph::forEachVisibleNodePlainly(const Place& source, bool tangentAtSource, int firstNode,
                                             const std::function<void(int)>& visit) const
{
    const std::optional<TangentCone> atSource
        = tangentAtSource ? std::optional<TangentCone>(TangentCone(source.at, source.sectors.front())) : std::nullopt;
    for (int m = firstNode; m < static_cast<int>(nodeList.size()); ++m) {
        const Node& node = nodeList[static_cast<std::size_t>(m)];
        const Point2& at = node.place.at;
        // A node at the source's own point gives no direction to test. The cone tests come before
        // seesStraight because they are the cheaper ones, while it may walk the sides near the
        // segment.
        if (at == source.at || !cones[static_cast<std::size_t>(m)].holds(source.at)) {
            continue;
        }
        if (atSource && !atSource->holds(at)) {
            continue;
        }
        if (seesStraight(region, source, node.place)) {
            visit(m);
        }
    }
}

} // namespace free_space
