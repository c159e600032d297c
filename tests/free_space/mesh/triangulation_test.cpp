// The triangulation's structure on degenerate worlds: triangles turn
// counter-clockwise, neighbours agree, every ring side is a chain of
// constraint edges carrying its ring, coincident corners are one vertex.
#include "free_space/mesh/free_space_mesh.h"
#include "tests/free_space/mesh/test_worlds.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace {

// Exact for the lattice worlds here: a and b are whole corners, so the
// points a quarter turn off the side at each end are exact too.
bool onClosedSegment(const MeshPoint& a, const MeshPoint& b, const MeshPoint& p)
{
    if (orientation(a, b, p) != 0) {
        return false;
    }
    const double dx = b.a.x - a.a.x;
    const double dy = b.a.y - a.a.y;
    // With a = (0, 0) and b = (2, 0) the points across are (0, 2) and (2, 2). For p = (1, 0) the
    // two orientations are negative and positive, so it is on the side; for p = (3, 0) the second
    // turns negative, so it is beyond b. An end itself gives 0 and counts as on the side.
    const MeshPoint acrossA = MeshPoint::corner({a.a.x - dy, a.a.y + dx});
    const MeshPoint acrossB = MeshPoint::corner({b.a.x - dy, b.a.y + dx});
    // Not beyond a (on b's side of the line across a) nor beyond b.
    return orientation(a, acrossA, p) <= 0 && orientation(b, acrossB, p) >= 0;
}

// Looks for the edge in the one direction given. Side k of a triangle lies opposite v[k] and runs
// from v[k + 1] to v[k + 2], and a neighbour holds the same edge reversed, so the first triangle
// that matches settles the answer. An edge on the outer rim has a single triangle, which is why
// callers try both directions.
bool hasConstraintEdge(const FreeSpaceMesh& mesh, int from, int to, int ring)
{
    const Triangulation& t = mesh.triangulation();
    for (const MeshTriangle& triangle : t.triangles()) {
        for (int k = 0; k < 3; ++k) {
            if (triangle.v[(k + 1) % 3] == from && triangle.v[(k + 2) % 3] == to && triangle.c[k] >= 0) {
                // Sides of several rings may overlap on one edge, so it is enough that the wanted
                // ring is among those listed.
                bool carried = false;
                t.forEachRingOn(triangle.c[k], [&](int r) { carried = carried || r == ring; });
                return carried;
            }
        }
    }
    return false;
}

// Checks the triangles and their links first, then the number of vertices, then the rings, since
// the later steps find their vertices through the mesh. A failed ASSERT leaves this function
// alone; the calling loop goes on to its next world.
void expectSound(const std::vector<MeshRing>& rings)
{
    const FreeSpaceMesh mesh(rings);
    const Triangulation& t = mesh.triangulation();
    const std::vector<MeshTriangle>& triangles = t.triangles();
    const MeshPoints& points = t.points();
    for (int i = 0; i < static_cast<int>(triangles.size()); ++i) {
        const MeshTriangle& triangle = triangles[i];
        ASSERT_GT(orientation(points[triangle.v[0]], points[triangle.v[1]], points[triangle.v[2]]), 0);
        for (int k = 0; k < 3; ++k) {
            const int u = triangle.n[k];
            // A negative neighbour marks a side with no triangle beyond it.
            if (u < 0) {
                continue;
            }
            const MeshTriangle& other = triangles[u];
            // If the neighbour does not link back, find returns the end and back becomes 3; the
            // assertion then stops before c and v are read with it.
            const int back = static_cast<int>(std::find(other.n.begin(), other.n.end(), i) - other.n.begin());
            ASSERT_LT(back, 3);
            EXPECT_EQ(other.c[back], triangle.c[k]);
            // Both triangles turn counter-clockwise, so they run along their common side in
            // opposite directions: the start of one is the end of the other.
            EXPECT_EQ(other.v[(back + 1) % 3], triangle.v[(k + 2) % 3]);
            EXPECT_EQ(other.v[(back + 2) % 3], triangle.v[(k + 1) % 3]);
        }
    }
    // The set merges corners that several rings share, so its size is the number of vertices
    // expected of them.
    std::set<std::pair<double, double>> corners;
    for (const MeshRing& ring : rings) {
        for (const Point2& p : ring.corners) {
            corners.insert({p.x, p.y});
        }
    }
    std::size_t givenCorners = 0;
    // The first four points are not corners of the given rings, so counting starts after them.
    // Crossings are left out as well, since no ring lists them.
    for (int v = 4; v < points.size(); ++v) {
        givenCorners += points.isCrossing(v) ? 0 : 1;
    }
    EXPECT_EQ(givenCorners, corners.size());
    for (int r = 0; r < static_cast<int>(rings.size()); ++r) {
        // The vertex of each corner, found where the corner lies.
        std::vector<int> ring;
        for (const Point2& corner : rings[r].corners) {
            const MeshLocation where = mesh.locate(corner);
            ASSERT_EQ(where.kind, MeshLocation::OnVertex);
            ring.push_back(t.triangles()[where.triangle].v[where.index]);
        }
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const MeshPoint& a = points[ring[i]];
            const MeshPoint& b = points[ring[(i + 1) % ring.size()]];
            // The vertices on the side, in order from a to b.
            std::vector<std::pair<double, int>> along;
            for (int v = 4; v < static_cast<int>(points.size()); ++v) {
                if (onClosedSegment(a, b, points[v])) {
                    const Point2 p = approximate(points[v]);
                    // The sort key is the dot product with the side's direction, which grows from
                    // a to b. On the side from (0, 0) to (4, 0) a vertex at (2, 0) gets 8 and the
                    // far end 16. Rounded coordinates serve for this ordering only; whether a
                    // vertex is on the side was decided by orientation.
                    along.push_back({(p.x - a.a.x) * (b.a.x - a.a.x) + (p.y - a.a.y) * (b.a.y - a.a.y), v});
                }
            }
            std::sort(along.begin(), along.end());
            // Both ends lie on the closed side, so fewer than two vertices means that an end was
            // missed.
            ASSERT_GE(along.size(), 2u);
            for (std::size_t j = 0; j + 1 < along.size(); ++j) {
                // Each piece between neighbouring vertices must be an edge of its own that carries
                // ring r. The piece may be stored in either direction, depending on which triangle
                // holds it.
                EXPECT_TRUE(hasConstraintEdge(mesh, along[j].second, along[j + 1].second, r)
                            || hasConstraintEdge(mesh, along[j + 1].second, along[j].second, r))
                    << "ring " << r << " side " << i << " piece " << j;
            }
        }
    }
}

TEST(Triangulation, IsSoundOnRandomDegenerateWorlds)
{
    std::mt19937 random(41);
    for (int world = 0; world < 300; ++world) {
        SCOPED_TRACE(world);
        expectSound(randomLatticeWorld(random));
    }
}

TEST(Triangulation, IsSoundOnGridMapsCellByCell)
{
    std::mt19937 random(7);
    for (int world = 0; world < 50; ++world) {
        // Neighbouring blocked cells repeat whole sides and up to four of them meet in one corner,
        // so these worlds are dense with shared edges and vertices.
        const std::vector<std::string> rows = randomGridRows(random, 7, 0.4);
        SCOPED_TRACE(world);
        expectSound(gridCells(rows));
    }
}

int crossings(const FreeSpaceMesh& mesh)
{
    const MeshPoints& points = mesh.triangulation().points();
    int count = 0;
    for (int v = 0; v < points.size(); ++v) {
        count += points.isCrossing(v) ? 1 : 0;
    }
    return count;
}

// Sides that cross gain a crossing vertex each; sides that meet at a corner,
// run through a corner or overlap gain none.
TEST(Triangulation, CrossingVerticesOnlyWhereSidesCrossProperly)
{
    struct Case {
        const char* name;
        std::vector<MeshRing> rings;
        int crossings;
    };
    // The overlapping squares cross at (2, 1) and (1, 2). The bar's two long sides each cross x =
    // 0 and x = 10, which makes four. In the last case both diagonals and the line x = 2 meet at
    // (2, 2), which must count once; with (2, 0) and (2, 4) on that line the total is 3.
    const std::vector<Case> cases = {
        {"overlapping squares", {{{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 0}, {{{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 1}}, 2},
        {"a bar across a square", {{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0}, {{{-5, 4.9}, {15, 4.9}, {15, 5.1}, {-5, 5.1}}, 1}}, 4},
        {"sharing a side", {{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0}, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}, 1}}, 0},
        {"a corner on a side", {{{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 0}, {{{2, 1}, {3, 0}, {3, 2}}, 1}}, 0},
        {"overlapping collinear sides", {{{{0, 0}, {3, 0}, {3, 1}, {0, 1}}, 0}, {{{1, 0}, {5, 0}, {5, -1}, {1, -1}}, 1}}, 0},
        {"corners meeting", {{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0}, {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}, 1}}, 0},
        {"three sides through one point",
         {{{{0, 0}, {4, 4}, {0, 4}}, 0}, {{{4, 0}, {0, 4}, {0, 0}}, 1}, {{{2, -1}, {2, 5}, {9, 5}, {9, -1}}, 2}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectSound(c.rings);
        EXPECT_EQ(crossings(FreeSpaceMesh(c.rings)), c.crossings);
    }
}

// Every lattice point is found on the vertex, edge or triangle that holds it.
TEST(Triangulation, LocatesEveryPointWhereItLies)
{
    std::mt19937 random(3);
    for (int world = 0; world < 40; ++world) {
        const std::vector<MeshRing> rings = randomLatticeWorld(random);
        SCOPED_TRACE(world);
        expectSound(rings);
        const FreeSpaceMesh mesh(rings);
        const MeshPoints& points = mesh.triangulation().points();
        for (int x = -2; x <= 10; ++x) {
            for (int y = -2; y <= 10; ++y) {
                // Odd rows are shifted by half a unit, so queries also fall between the lattice
                // columns. For y = -1 the remainder is -1 and the shift goes left: x = -2 becomes
                // -2.5.
                const MeshPoint p = MeshPoint::corner({x / 1.0 + 0.5 * (y % 2), double(y)});
                const MeshLocation where = mesh.locate(p.a);
                // Points beyond all the rings must still lie in some triangle, and the index read
                // next counts on that.
                ASSERT_NE(where.kind, MeshLocation::Outside);
                const MeshTriangle& t = mesh.triangulation().triangles()[where.triangle];
                int zeros = 0;
                for (int k = 0; k < 3; ++k) {
                    const int side = orientation(points[t.v[(k + 1) % 3]], points[t.v[(k + 2) % 3]], p);
                    ASSERT_GE(side, 0);
                    zeros += side == 0;
                }
                // Indexed by the kind, so the enum's first three values must stand for inside, on
                // an edge and on a vertex, in that order. A point inside is on no side of its
                // triangle, one on an edge is on one, and a vertex is on the two sides that meet
                // there.
                const int expected[] = {0, 1, 2};
                EXPECT_EQ(zeros, expected[where.kind]);
                if (where.kind == MeshLocation::OnVertex) {
                    // A crossing of two sides may stand there too.
                    EXPECT_EQ(approximate(points[t.v[where.index]]), p.a);
                }
            }
        }
    }
}

} // namespace

namespace {

// A world scaled by a power of two or translated exactly is meshed the
// same: the same triangles on the same vertices, free and blocked alike.
TEST(Triangulation, SameTopologyScaledByPowersOfTwoAndTranslated)
{
    struct Transform {
        double scale;
        Point2 offset;
    };
    // Scaling by a power of two changes only a double's exponent, and these offsets add without
    // rounding, so the shapes stay exactly alike. The sizes are hard on plain arithmetic: the
    // square of 0x1p-1000 underflows to zero and the fourth power of 0x1p330 overflows.
    const std::vector<Transform> transforms = {
        {0x1p-60, {0, 0}}, {0x1p330, {0, 0}}, {1, {1024, -2048}}, {0x1p40, {0x1p50, -0x1p52}}, {0x1p-1000, {0, 0}},
    };
    std::mt19937 random(5);
    for (int world = 0; world < 100; ++world) {
        const std::vector<MeshRing> rings = randomLatticeWorld(random);
        const FreeSpaceMesh mesh(rings);
        for (const Transform& transform : transforms) {
            SCOPED_TRACE(testing::Message() << "world " << world << " scale " << transform.scale << " offset "
                                            << transform.offset.x);
            const FreeSpaceMesh moved(transformed(rings, transform.scale, transform.offset));
            const std::vector<MeshTriangle>& a = mesh.triangulation().triangles();
            const std::vector<MeshTriangle>& b = moved.triangulation().triangles();
            // Stops before the loop would index the second list past its end.
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].v, b[i].v);
                EXPECT_EQ(a[i].n, b[i].n);
                EXPECT_EQ(mesh.isFree(static_cast<int>(i)), moved.isFree(static_cast<int>(i)));
            }
            EXPECT_EQ(mesh.nodes(), moved.nodes());
        }
    }
}

// On whole coordinates the circle test is exact in 64-bit integers: no
// edge free of constraints may have the far corner of its neighbour
// strictly inside its triangle's circle while the two make a strictly
// convex quadrilateral (the triangulation is constrained Delaunay).
std::int64_t circleTest(const Point2& a, const Point2& b, const Point2& c, const Point2& d)
{
    // The cast drops fractions, so the points passed in must have whole coordinates. With a, b and
    // c counter-clockwise the result is positive when d is strictly inside their circle and 0 when
    // it is on it: (0, 0), (2, 0), (0, 2) with d = (1, 1) gives 0 + 4 + 4 = 8.
    const auto w = [](double v) { return static_cast<std::int64_t>(v); };
    const std::int64_t adx = w(a.x) - w(d.x), ady = w(a.y) - w(d.y);
    const std::int64_t bdx = w(b.x) - w(d.x), bdy = w(b.y) - w(d.y);
    const std::int64_t cdx = w(c.x) - w(d.x), cdy = w(c.y) - w(d.y);
    return (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) + (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy)
           + (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
}

TEST(Triangulation, EveryUnconstrainedEdgeIsLocallyDelaunay)
{
    std::mt19937 random(11);
    for (int world = 0; world < 200; ++world) {
        const std::vector<MeshRing> rings = world % 2 ? randomLatticeWorld(random) : gridCells(randomGridRows(random, 7, 0.4));
        const FreeSpaceMesh mesh(rings);
        const Triangulation& t = mesh.triangulation();
        for (int i = 0; i < static_cast<int>(t.triangles().size()); ++i) {
            const MeshTriangle& triangle = t.triangles()[i];
            for (int k = 0; k < 3; ++k) {
                // A side on the rim has no far corner to test, and a constraint edge has to stay
                // even where another diagonal would suit the circles better.
                if (triangle.n[k] < 0 || triangle.c[k] >= 0) {
                    continue;
                }
                const MeshTriangle& other = t.triangles()[triangle.n[k]];
                const int far = other.v[t.sharedEdge(i, k)];
                // Crossings need not have whole coordinates, so a pair of triangles with a
                // crossing among its four vertices is passed over.
                bool corners = !t.points()[far].crossing;
                for (const int v : triangle.v) {
                    corners = corners && !t.points()[v].crossing;
                }
                if (!corners) {
                    continue;
                }
                const MeshPoint& o1 = t.points()[triangle.v[k]];
                const MeshPoint& o2 = t.points()[far];
                const int s1 = orientation(o1, o2, t.points()[triangle.v[(k + 1) % 3]]);
                const int s2 = orientation(o1, o2, t.points()[triangle.v[(k + 2) % 3]]);
                // The ends of the shared edge must lie strictly on opposite sides of the line
                // through the two far corners. Otherwise the other diagonal would make a flat or
                // overturned triangle, and the edge could not be exchanged for it.
                const bool convex = s1 != 0 && s2 != 0 && s1 != s2;
                // A far corner exactly on the circle passes, as with the four corners of a unit
                // grid cell, where either diagonal will do.
                EXPECT_FALSE(convex
                             && circleTest(t.points()[triangle.v[0]].a, t.points()[triangle.v[1]].a,
                                           t.points()[triangle.v[2]].a, o2.a)
                                    > 0)
                    << "world " << world << " triangle " << i << " edge " << k;
            }
        }
    }
}

} // namespace
