// Triangular expansion held to the tests' brute-force sight, and the
// triangles' classification held to an exact point-in-region test.
#include "free_space/mesh/expansion.h"
#include "tests/free_space/mesh/reference_sight.h"
#include "tests/free_space/mesh/test_worlds.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// A node number leads to a sector and the sector to its vertex. The sight test asserts that nodeAt
// inverts this, so no two nodes may share a point.
Point2 nodePoint(const FreeSpaceMesh& mesh, int node)
{
    return mesh.triangulation().points()[mesh.sectors()[mesh.nodes()[node]].vertex].a;
}

const MeshSector& nodeSector(const FreeSpaceMesh& mesh, int node)
{
    return mesh.sectors()[mesh.nodes()[node]];
}

// Works on a copy, so callers keep their list. The brute force lists nodes in rising order, hence
// the sort; duplicates are kept, so a node reported twice fails the comparison.
std::vector<int> sorted(std::vector<int> nodes)
{
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}

// The nodes a node sees by the sight rule, tried pair by pair.
std::vector<int> referenceFromNode(const std::vector<MeshRing>& rings, const FreeSpaceMesh& mesh, int node,
                                   bool tangentOnly)
{
    const Point2 p = nodePoint(mesh, node);
    std::vector<int> seen;
    for (int other = 0; other < static_cast<int>(mesh.nodes().size()); ++other) {
        const Point2 q = nodePoint(mesh, other);
        // Sight has to hold from both ends: the open segment is clear, and each node's sector
        // admits the direction to the other. referenceClear ignores what lies at the ends
        // themselves, which is why the sectors are asked as well.
        if (q == p || !referenceClear(rings, p, q) || !referenceInSector(mesh, nodeSector(mesh, node), q)
            || !referenceInSector(mesh, nodeSector(mesh, other), p)) {
            continue;
        }
        // Tangent at the source: the reverse direction in its sector too.
        const Point2 behind{p.x - (q.x - p.x), p.y - (q.y - p.y)};
        // `behind` is q mirrored through p. With p = (1, 1) the upper right corner of a square, q
        // = (3, 2) gives (-1, 0), whose direction runs into the square, so q is dropped; q = (3,
        // 0) gives (-1, 2), which is free, so q is kept.
        if (tangentOnly && !referenceInSector(mesh, nodeSector(mesh, node), behind)) {
            continue;
        }
        seen.push_back(other);
    }
    return seen;
}

// The nodes a point sees; a point on a vertex looks out of the closures of
// the vertex's free sectors, given as `own`.
std::vector<int> referenceFromPoint(const std::vector<MeshRing>& rings, const FreeSpaceMesh& mesh, const Point2& p,
                                    const std::vector<MeshSector>& own = {})
{
    std::vector<int> seen;
    for (int other = 0; other < static_cast<int>(mesh.nodes().size()); ++other) {
        const Point2 q = nodePoint(mesh, other);
        // The empty test has to come first: any_of over no sectors is false and would hide every
        // node from a point in the open.
        const bool outward = own.empty() || std::any_of(own.begin(), own.end(), [&](const MeshSector& sector) {
            return referenceInSector(mesh, sector, q);
        });
        if (q != p && outward && referenceClear(rings, p, q) && referenceInSector(mesh, nodeSector(mesh, other), p)) {
            seen.push_back(other);
        }
    }
    return seen;
}

void expectClassified(const std::vector<MeshRing>& rings, const FreeSpaceMesh& mesh)
{
    const Triangulation& t = mesh.triangulation();
    for (int i = 0; i < static_cast<int>(t.triangles().size()); ++i) {
        const MeshTriangle& triangle = t.triangles()[i];
        Point2 centre{0, 0};
        for (const int v : triangle.v) {
            const Point2 p = approximate(t.points()[v]);
            centre = {centre.x + p.x / 3, centre.y + p.y / 3};
        }
        const MeshPoint c = MeshPoint::corner(centre);
        // The centre is rounded, so it is tested exactly against all three sides. Strictly inside
        // is required because referenceBlocked takes only points on no ring side, and a centre
        // outside would judge another triangle.
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            inside = inside && orientation(t.points()[triangle.v[(k + 1) % 3]], t.points()[triangle.v[(k + 2) % 3]], c) > 0;
        }
        ASSERT_TRUE(inside) << "triangle " << i << " too thin for its centre";
        EXPECT_EQ(mesh.isFree(i), !referenceBlocked(rings, centre)) << "triangle " << i;
    }
}

// Queries are drawn from the same generator that makes the callers' next world, so changing the
// number of draws here changes every later world. An ASSERT returns only from the function it
// stands in, so callers must check HasFatalFailure themselves.
void expectSightAsReference(const std::vector<MeshRing>& rings, std::mt19937& random)
{
    const FreeSpaceMesh mesh(rings);
    expectClassified(rings, mesh);
    for (int node = 0; node < static_cast<int>(mesh.nodes().size()); ++node) {
        ASSERT_EQ(mesh.nodeAt(nodePoint(mesh, node)), node);
        for (const bool tangentOnly : {false, true}) {
            std::vector<int> seen;
            nodesSeenFromNode(mesh, node, tangentOnly, seen);
            ASSERT_EQ(sorted(seen), referenceFromNode(rings, mesh, node, tangentOnly))
                << "from node " << node << " at " << nodePoint(mesh, node).x << ", " << nodePoint(mesh, node).y
                << (tangentOnly ? " (tangent)" : "");
        }
    }
    std::uniform_real_distribution<double> coordinate(-1.5, 9.5);
    for (int query = 0; query < 20; ++query) {
        const Point2 p{coordinate(random), coordinate(random)};
        std::vector<int> seen;
        const bool free = nodesSeenFromPoint(mesh, p, seen) == PointSight::Seen;
        // The verdict is checked before the list, which is compared only for free points. Random
        // real coordinates practically never fall on a ring side, as referenceBlocked requires.
        ASSERT_EQ(free, !referenceBlocked(rings, p)) << p.x << ", " << p.y;
        if (free) {
            ASSERT_EQ(sorted(seen), referenceFromPoint(rings, mesh, p)) << "from " << p.x << ", " << p.y;
        }
    }
    // From each corner as a point: out of every free sector it has, pinches
    // and narrow corners included.
    const MeshPoints& points = mesh.triangulation().points();
    for (int v = 4; v < static_cast<int>(points.size()); ++v) {
        // Where two sides cross, the point generally has no exact double coordinates, so a query
        // made with doubles would fall beside it.
        if (points[v].crossing) {
            continue;
        }
        std::vector<MeshSector> own;
        for (const MeshSector& sector : mesh.sectors()) {
            if (sector.vertex == v) {
                own.push_back(sector);
            }
        }
        // At most one sector of a vertex is expected to carry a node. Narrower free sectors stay
        // in `own` and still count for sight, while nodeAt must answer -1 when none has a node.
        const auto node = std::find_if(own.begin(), own.end(), [](const MeshSector& sector) { return sector.node >= 0; });
        EXPECT_EQ(mesh.nodeAt(points[v].a), node == own.end() ? -1 : node->node);
        std::vector<int> seen;
        const PointSight sight = nodesSeenFromPoint(mesh, points[v].a, seen);
        // A corner without a free sector is buried among obstacles, so the query has to report
        // Blocked although the point is a vertex of the mesh.
        ASSERT_EQ(sight, own.empty() ? PointSight::Blocked : PointSight::Seen);
        if (!own.empty()) {
            ASSERT_EQ(sorted(seen), referenceFromPoint(rings, mesh, points[v].a, own))
                << "from the corner " << points[v].a.x << ", " << points[v].a.y;
        }
    }
}

TEST(MeshSight, AgreesWithBruteForceOnRandomDegenerateWorlds)
{
    std::mt19937 random(2014);
    for (int world = 0; world < 300; ++world) {
        SCOPED_TRACE(world);
        expectSightAsReference(randomLatticeWorld(random), random);
        // Stops at the first failing world, since a fatal failure in the helper does not end this
        // loop.
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(MeshSight, AgreesWithBruteForceOnGridMapsCellByCell)
{
    std::mt19937 random(99);
    for (int world = 0; world < 60; ++world) {
        const std::vector<std::string> rows = randomGridRows(random, 8, 0.35);
        SCOPED_TRACE(world);
        expectSightAsReference(gridCells(rows), random);
        if (HasFatalFailure()) {
            return;
        }
    }
}

// Scaled by a power of two and translated exactly, every node sees the
// same nodes, coordinates up to 1e100 and down to 1e-290 included.
TEST(MeshSight, SameScaledByPowersOfTwoAndTranslated)
{
    struct Transform {
        double scale;
        Point2 offset;
    };
    // Coordinate products at 2^-960 underflow to zero, and products of four at 2^330 overflow.
    // Near 2^45 doubles are at most 2^-7 apart, so after scaling by 2^20 fractions down to 2^-27
    // of a unit survive the translation.
    const std::vector<Transform> transforms = {{0x1p330, {0, 0}}, {0x1p-960, {0, 0}}, {0x1p20, {-0x1p45, 0x1p44}}};
    std::mt19937 random(17);
    for (int world = 0; world < 60; ++world) {
        const std::vector<MeshRing> rings = randomLatticeWorld(random);
        const FreeSpaceMesh mesh(rings);
        for (const Transform& transform : transforms) {
            SCOPED_TRACE(testing::Message() << "world " << world << " scale " << transform.scale);
            const FreeSpaceMesh moved(transformed(rings, transform.scale, transform.offset));
            // Nodes are compared by number, so both meshes must have as many and number them
            // alike; unequal counts would let the loop index past the smaller mesh.
            ASSERT_EQ(mesh.nodes().size(), moved.nodes().size());
            for (int node = 0; node < static_cast<int>(mesh.nodes().size()); ++node) {
                std::vector<int> seen;
                std::vector<int> seenMoved;
                nodesSeenFromNode(mesh, node, true, seen);
                nodesSeenFromNode(moved, node, true, seenMoved);
                EXPECT_EQ(sorted(seen), sorted(seenMoved)) << "node " << node;
            }
        }
    }
}

// A map of some thousand corners: long walks, many flips; a sample of its
// nodes and points held to the brute force.
TEST(MeshSight, AgreesWithBruteForceOnALargerGridMap)
{
    std::mt19937 random(400);
    const std::vector<MeshRing> rings = gridCells(randomGridRows(random, 40, 1.0 / 3.0));
    const FreeSpaceMesh mesh(rings);
    // The upper bound is inclusive, hence the -1; the map must have at least one node. Nodes are
    // sampled because each reference query tries every node against every ring side.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(mesh.nodes().size()) - 1);
    for (int k = 0; k < 25; ++k) {
        const int node = pick(random);
        std::vector<int> seen;
        nodesSeenFromNode(mesh, node, true, seen);
        ASSERT_EQ(sorted(seen), referenceFromNode(rings, mesh, node, true)) << "from node " << node;
    }
    std::uniform_real_distribution<double> coordinate(0, 40);
    for (int k = 0; k < 25; ++k) {
        const Point2 p{coordinate(random), coordinate(random)};
        std::vector<int> seen;
        // Blocked points are passed over, so fewer than 25 may be compared.
        if (nodesSeenFromPoint(mesh, p, seen) == PointSight::Seen) {
            ASSERT_EQ(sorted(seen), referenceFromPoint(rings, mesh, p)) << "from " << p.x << ", " << p.y;
        }
    }
}

} // namespace
