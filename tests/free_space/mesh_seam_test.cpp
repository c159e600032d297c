// The tangent graph's sight by triangular expansion on the mesh, held to
// its plain sight, which tries every node, on random degenerate worlds and
// grid maps cell by cell.
#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "free_space/tangent_graph.h"
#include "tests/free_space/mesh/test_worlds.h"

namespace {

// Runs two ways of finding the nodes seen from a place against each other on the same graph. The
// flat list of rings is first grouped into obstacles and a boundary, from which the region and
// then its tangent graph are built. Sight is compared from every graph node with the tangent flag
// set, then from random places without it.
struct EngineWorld {
    std::vector<free_space::ObstacleRings> obstacles;
    std::optional<free_space::Ring> boundary;
};

EngineWorld engineWorld(const std::vector<MeshRing>& rings)
{
    EngineWorld world;
    for (const MeshRing& ring : rings) {
        if (ring.obstacle < 0) {
            world.boundary = ring.corners;
        } else if (ring.hole) {
            // A hole joins the obstacle added last, so its outline must already have come; with no
            // obstacle yet, back() would be undefined.
            world.obstacles.back().holes.push_back(ring.corners);
        } else {
            world.obstacles.push_back({ring.corners, {}});
        }
    }
    return world;
}

std::vector<int> visible(const free_space::TangentGraph& graph, const free_space::Place& source, bool tangent,
                         bool plainly)
{
    // Kept in the order of the visits, so comparing two lists demands the same order as well as
    // the same nodes.
    std::vector<int> nodes;
    const auto visit = [&](int m) { nodes.push_back(m); };
    if (plainly) {
        graph.forEachVisibleNodePlainly(source, tangent, 0, visit);
    } else {
        graph.forEachVisibleNode(source, tangent, 0, visit);
    }
    return nodes;
}

void expectSameSight(const std::vector<MeshRing>& rings, std::mt19937& random)
{
    const EngineWorld world = engineWorld(rings);
    const free_space::Region region(world.obstacles, world.boundary);
    // Runs the graph's tasks one after another on the calling thread.
    const free_space::TangentGraph graph(region, [](int count, const std::function<void(int)>& task) {
        for (int k = 0; k < count; ++k) {
            task(k);
        }
    });
    for (const free_space::Node& node : graph.nodes()) {
        ASSERT_EQ(visible(graph, node.place, true, false), visible(graph, node.place, true, true))
            << "from the node at " << node.place.at.x << ", " << node.place.at.y;
    }
    // Halved, the draws span -1 to 10, a little past the lattice and the 8-cell maps.
    std::uniform_int_distribution<int> lattice(-2, 20);
    for (int query = 0; query < 30; ++query) {
        // Ends on a half lattice: on corners, on sides and between them.
        const free_space::Place end = free_space::placeAt(region, {lattice(random) / 2.0, lattice(random) / 2.0});
        // A place without sectors is passed over and not drawn again, so fewer than 30 may be
        // compared.
        if (end.sectors.empty()) {
            continue;
        }
        ASSERT_EQ(visible(graph, end, false, false), visible(graph, end, false, true))
            << "from " << end.at.x << ", " << end.at.y;
    }
}

TEST(MeshSeam, SeesWhatThePlainSightSeesOnRandomDegenerateWorlds)
{
    std::mt19937 random(1941);
    for (int world = 0; world < 200; ++world) {
        SCOPED_TRACE(world);
        expectSameSight(randomLatticeWorld(random), random);
        // A failed ASSERT returns from the helper alone, so the loop has to end the test itself.
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(MeshSeam, SeesWhatThePlainSightSeesOnGridMaps)
{
    std::mt19937 random(1942);
    for (int world = 0; world < 60; ++world) {
        SCOPED_TRACE(world);
        expectSameSight(gridCells(randomGridRows(random, 8, 0.35)), random);
        if (HasFatalFailure()) {
            return;
        }
    }
}

} // namespace
