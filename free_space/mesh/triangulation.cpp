// The triangulation's vertices, triangles, flips and walk.
#include "free_space/mesh/triangulation.h"

#include <cmath>
#include <cstdlib>

// Grows a mesh inside a box while keeping its index tables in step: the triangles with their
// neighbours and constraints, the vertices' points, and one triangle for each vertex. It starts
// from two triangles that share the box's diagonal. insertCorner walks to the new point with
// locate, splits the triangle or edge found there, and legalize then flips queued edges through
// findEdge. Splits and flips rewrite triangles in place, so a triangle's index stays valid while
// its corners change. All insertion must come before finishBuilding, which empties the table
// findEdge starts from.
Triangulation::Triangulation(const Point2& low, const Point2& high)
{
    addVertex(MeshPoint::corner(low));
    addVertex(MeshPoint::corner({high.x, low.y}));
    addVertex(MeshPoint::corner(high));
    addVertex(MeshPoint::corner({low.x, high.y}));
    triangles_.resize(2);
    setTriangle(0, {0, 1, 2}, {-1, 1, -1}, {-1, -1, -1});
    setTriangle(1, {0, 2, 3}, {-1, -1, 0}, {-1, -1, -1});
}

// The vertex belongs to no triangle until setTriangle names it, so a split must follow before
// findEdge can start from it.
int Triangulation::addVertex(const MeshPoint& point)
{
    points_.push(point);
    vertexTriangle_.push_back(-1);
    return points_.size() - 1;
}

int Triangulation::orient(int a, int b, int c) const
{
    return points_.orient(a, b, c);
}

// Writes one side of each link only; the caller must give the triangles across the edges their
// matching entries, through their own setTriangle or replaceNeighbour.
void Triangulation::setTriangle(int triangle, std::array<int, 3> v, std::array<int, 3> n, std::array<int, 3> c)
{
    triangles_[triangle] = MeshTriangle{v, n, c};
    // Rewriting a slot may take a corner away from it. Each split and flip sets every triangle it
    // changes, so the corner's entry ends on a triangle that still has it.
    for (const int vertex : v) {
        vertexTriangle_[vertex] = triangle;
    }
}

// A negative triangle stands for the outside of the box, which has no link to mend, so callers
// pass neighbours unchecked.
void Triangulation::replaceNeighbour(int triangle, int old, int replacement)
{
    if (triangle < 0) {
        return;
    }
    for (int& neighbour : triangles_[triangle].n) {
        if (neighbour == old) {
            neighbour = replacement;
        }
    }
}

MeshLocation Triangulation::locate(const MeshPoint& point, int hint) const
{
    // A hint out of range, such as -1, starts the walk at triangle 0; a poor hint costs steps, not
    // correctness.
    int triangle = hint >= 0 && hint < static_cast<int>(triangles_.size()) ? hint : 0;
    // The edge tried first turns with each step, so the walk cannot circle
    // in a triangulation that is not Delaunay.
    unsigned turn = 0;
    while (true) {
        const MeshTriangle& t = triangles_[triangle];
        int moved = -1;
        int zeros = 0;
        int zeroEdge[2] = {-1, -1};
        turn = turn * 1103515245u + 12345u;
        const int first = static_cast<int>((turn >> 16) % 3);
        for (int k = 0; k < 3 && moved < 0; ++k) {
            const int i = (first + k) % 3;
            // The edge runs counter-clockwise, so a negative side puts the point beyond it. One
            // call passes the point last and the other first, which gives the same sign because
            // rotating three points keeps their orientation.
            const int side = point.crossing ? orientation(points_[t.v[nextCorner(i)]], points_[t.v[previousCorner(i)]], point)
                                            : points_.orient(point.a, t.v[nextCorner(i)], t.v[previousCorner(i)]);
            if (side < 0) {
                if (t.n[i] < 0) {
                    return {MeshLocation::Outside, triangle, i};
                }
                moved = t.n[i];
            } else if (side == 0) {
                zeroEdge[zeros++ % 2] = i;
            }
        }
        // Zeros found before the crossed edge are dropped: they mean only that the point is in
        // line with an edge, not on this triangle.
        if (moved >= 0) {
            triangle = moved;
            continue;
        }
        if (zeros == 0) {
            return {MeshLocation::InTriangle, triangle, -1};
        }
        if (zeros == 1) {
            return {MeshLocation::OnEdge, triangle, zeroEdge[0]};
        }
        // The point is on two edges, so it is at the corner they share. Edge i lies opposite
        // corner i and the indices add up to 3: edges 0 and 2 give corner 1.
        return {MeshLocation::OnVertex, triangle, 3 - zeroEdge[0] - zeroEdge[1]};
    }
}

// The point must be strictly inside the box, because splitEdge needs a triangle on both sides of
// the edge.
int Triangulation::insertCorner(const Point2& point)
{
    const MeshPoint corner = MeshPoint::corner(point);
    const MeshLocation where = locate(corner, lastTriangle_);
    lastTriangle_ = where.triangle;
    // A repeated point returns before addVertex, so no vertex is left without a triangle.
    if (where.kind == MeshLocation::OnVertex) {
        return triangles_[where.triangle].v[where.index];
    }
    const int vertex = addVertex(corner);
    if (where.kind == MeshLocation::InTriangle) {
        splitTriangle(where.triangle, vertex);
    } else {
        splitEdge(where.triangle, where.index, vertex);
    }
    return vertex;
}

int Triangulation::splitTriangle(int triangle, int p)
{
    // A copy, because resize may move the triangles and the first setTriangle overwrites this
    // slot.
    const MeshTriangle old = triangles_[triangle];
    const int a = old.v[0];
    const int b = old.v[1];
    const int c = old.v[2];
    const int t0 = triangle;
    const int t1 = static_cast<int>(triangles_.size());
    const int t2 = t1 + 1;
    triangles_.resize(triangles_.size() + 2);
    // The old outer edge becomes edge 0 of each new triangle and keeps its constraint; the spokes
    // to p carry none. Splitting triangle 7 of 10 gives triangles 7, 10 and 11.
    setTriangle(t0, {p, b, c}, {old.n[0], t1, t2}, {old.c[0], -1, -1});
    setTriangle(t1, {p, c, a}, {old.n[1], t2, t0}, {old.c[1], -1, -1});
    setTriangle(t2, {p, a, b}, {old.n[2], t0, t1}, {old.c[2], -1, -1});
    // The neighbour across old edge 0 needs no change, since t0 keeps the old index.
    replaceNeighbour(old.n[1], triangle, t1);
    replaceNeighbour(old.n[2], triangle, t2);
    legalize({{b, c}, {c, a}, {a, b}});
    return t0;
}

void Triangulation::splitEdge(int triangle, int i, int p)
{
    const MeshTriangle t = triangles_[triangle];
    const int u = t.n[i];
    const MeshTriangle ut = triangles_[u];
    // Looked up before anything is written, since sharedEdge reads the live links between the two
    // triangles.
    const int j = sharedEdge(triangle, i);
    const int a = t.v[i];
    const int b = t.v[nextCorner(i)];
    const int c = t.v[previousCorner(i)];
    const int d = ut.v[j];
    // The edge's two halves carry the same rings, each on a record of its
    // own so that a later side along one half leaves the other alone.
    const int firstHalf = t.c[i];
    const int secondHalf = firstHalf >= 0 ? copyConstraint(firstHalf) : -1;
    const int t1 = triangle;
    const int t2 = static_cast<int>(triangles_.size());
    const int u1 = u;
    const int u2 = t2 + 1;
    triangles_.resize(triangles_.size() + 2);
    // Edge 0 of all four triangles is a half of the split edge. t1 and u2 share the half at b, t2
    // and u1 the half at c, and each pair must carry the same constraint.
    setTriangle(t1, {a, b, p}, {u2, t2, t.n[previousCorner(i)]}, {firstHalf, -1, t.c[previousCorner(i)]});
    setTriangle(t2, {a, p, c}, {u1, t.n[nextCorner(i)], t1}, {secondHalf, t.c[nextCorner(i)], -1});
    setTriangle(u1, {d, c, p}, {t2, u2, ut.n[previousCorner(j)]}, {secondHalf, -1, ut.c[previousCorner(j)]});
    setTriangle(u2, {d, p, b}, {t1, ut.n[nextCorner(j)], u1}, {firstHalf, ut.c[nextCorner(j)], -1});
    // Only sides c-a and b-d pass to new indices; a-b and d-c stay with the old ones.
    replaceNeighbour(t.n[nextCorner(i)], triangle, t2);
    replaceNeighbour(ut.n[nextCorner(j)], u, u2);
    legalize({{a, b}, {c, a}, {d, c}, {b, d}});
}

// Replaces the shared edge p1-p2 by p0-q within the same two indices. The caller must have checked
// that the quadrilateral is strictly convex and the edge carries no constraint, as the new edge is
// written with none.
void Triangulation::flip(int triangle, int i)
{
    const MeshTriangle t = triangles_[triangle];
    const int u = t.n[i];
    const MeshTriangle ut = triangles_[u];
    const int j = sharedEdge(triangle, i);
    const int p0 = t.v[i];
    const int p1 = t.v[nextCorner(i)];
    const int p2 = t.v[previousCorner(i)];
    const int q = ut.v[j];
    // ut runs q, p2, p1: (p1, q) lies opposite p2, (q, p2) opposite p1.
    const int m1 = ut.n[nextCorner(j)];
    const int m1c = ut.c[nextCorner(j)];
    const int m2 = ut.n[previousCorner(j)];
    const int m2c = ut.c[previousCorner(j)];
    setTriangle(triangle, {p0, p1, q}, {m1, u, t.n[previousCorner(i)]}, {m1c, -1, t.c[previousCorner(i)]});
    setTriangle(u, {q, p2, p0}, {t.n[nextCorner(i)], triangle, m2}, {t.c[nextCorner(i)], -1, m2c});
    // Side p1-q moves from u to this triangle and side p2-p0 the other way; the other two outer
    // sides keep their owner.
    replaceNeighbour(m1, u, triangle);
    replaceNeighbour(t.n[nextCorner(i)], triangle, u);
}

// Turns through the triangles around `from`, looking at both edges that leave it in each. The
// outputs are set only when the edge is found.
bool Triangulation::findEdge(int from, int to, int& triangle, int& index) const
{
    // Counter-clockwise round `from`, then clockwise when the box cuts the
    // fan short (only round the box's own corners).
    for (const bool clockwise : {false, true}) {
        const int start = vertexTriangle_[from];
        int current = start;
        do {
            const MeshTriangle& t = triangles_[current];
            const int k = cornerIndex(t, from);
            if (t.v[nextCorner(k)] == to) {
                triangle = current;
                index = previousCorner(k);
                return true;
            }
            if (t.v[previousCorner(k)] == to) {
                triangle = current;
                index = nextCorner(k);
                return true;
            }
            current = clockwise ? t.n[previousCorner(k)] : t.n[nextCorner(k)];
        } while (current >= 0 && current != start);
        // Back at the start means the whole fan was seen, so turning the other way would find
        // nothing new.
        if (current == start) {
            return false;
        }
    }
    return false;
}

// Tests whether the other diagonal may replace the shared edge. With opposite corners (0,0) and
// (2,2), shared ends (2,0) and (0,2) pass, but (2,0) and (1,1) fail: (1,1) is on the diagonal, and
// a flip would leave a flat triangle.
bool Triangulation::strictlyConvex(int triangle, int i) const
{
    const MeshTriangle& t = triangles_[triangle];
    const int u = t.n[i];
    if (u < 0) {
        return false;
    }
    const MeshTriangle& ut = triangles_[u];
    const int j = sharedEdge(triangle, i);
    const int o1 = t.v[i];
    const int o2 = ut.v[j];
    const int s1 = orient(o1, o2, t.v[nextCorner(i)]);
    const int s2 = orient(o1, o2, t.v[previousCorner(i)]);
    return s1 != 0 && s2 != 0 && s1 != s2;
}

// Works on rounded points, so its answer affects only the triangles' shape; the exact
// strictlyConvex decides whether a flip is valid.
bool Triangulation::delaunayFlipDue(int triangle, int i) const
{
    const MeshTriangle& t = triangles_[triangle];
    const int u = t.n[i];
    if (u < 0 || t.c[i] >= 0) {
        return false;
    }
    const MeshTriangle& ut = triangles_[u];
    const int j = sharedEdge(triangle, i);
    const Point2 a = points_.rounded(t.v[0]);
    const Point2 b = points_.rounded(t.v[1]);
    const Point2 c = points_.rounded(t.v[2]);
    const Point2 d = points_.rounded(ut.v[j]);
    // Differences from d, scaled by a power of two to about one so that no
    // product overflows: the same decision for a world scaled or translated.
    double coordinates[6] = {a.x - d.x, a.y - d.y, b.x - d.x, b.y - d.y, c.x - d.x, c.y - d.y};
    double largest = 0;
    for (const double value : coordinates) {
        largest = std::fmax(largest, std::fabs(value));
    }
    // Differences that are all zero, or that overflow to infinity, cannot be scaled, so the edge
    // stays.
    if (!(largest > 0) || !std::isfinite(largest)) {
        return false;
    }
    int exponent = 0;
    // frexp leaves a fraction from 0.5 up to 1: a largest difference of 6 is 0.75 times 2^3, so
    // every value is divided by 8.
    std::frexp(largest, &exponent);
    for (double& value : coordinates) {
        value = std::ldexp(value, -exponent);
    }
    const double adx = coordinates[0], ady = coordinates[1];
    const double bdx = coordinates[2], bdy = coordinates[3];
    const double cdx = coordinates[4], cdy = coordinates[5];
    const double alift = adx * adx + ady * ady;
    const double blift = bdx * bdx + bdy * bdy;
    const double clift = cdx * cdx + cdy * cdy;
    // Positive when d is inside the circle through a, b and c. For (1,0), (0,1), (-1,0) and d at
    // (0,-0.5) it is 0.09375 against a permanent of 0.375, so a flip is due.
    const double determinant = alift * (bdx * cdy - cdx * bdy) + blift * (cdx * ady - adx * cdy)
                               + clift * (adx * bdy - bdx * ady);
    const double permanent = alift * (std::fabs(bdx * cdy) + std::fabs(cdx * bdy))
                             + blift * (std::fabs(cdx * ady) + std::fabs(adx * cdy))
                             + clift * (std::fabs(adx * bdy) + std::fabs(bdx * ady));
    // Well above the rounding error of the evaluation: a flip only when the
    // fourth point is certainly inside the circle.
    return determinant > 1e-12 * permanent;
}

// Edges are queued by their end vertices because flips change which triangle and index hold them.
void Triangulation::legalize(std::vector<std::array<int, 2>> edges)
{
    while (!edges.empty()) {
        const std::array<int, 2> edge = edges.back();
        edges.pop_back();
        int triangle = -1;
        int i = -1;
        // An earlier flip may have removed this queued edge, and then there is nothing left to
        // test.
        if (!findEdge(edge[0], edge[1], triangle, i)) {
            continue;
        }
        if (!delaunayFlipDue(triangle, i) || !strictlyConvex(triangle, i)) {
            continue;
        }
        const MeshTriangle t = triangles_[triangle];
        const int u = t.n[i];
        flip(triangle, i);
        // The quadrilateral's four outer sides may now be due in turn.
        for (const int changed : {triangle, u}) {
            const MeshTriangle& n = triangles_[changed];
            for (int k = 0; k < 3; ++k) {
                // Leaves out just the new diagonal. Sides on the box have neighbour -1 and are
                // queued too, but delaunayFlipDue turns them down.
                if (n.n[k] != triangle && n.n[k] != u) {
                    edges.push_back({n.v[nextCorner(k)], n.v[previousCorner(k)]});
                }
            }
        }
    }
}

void Triangulation::shrink()
{
    points_.shrink();
    triangles_.shrink_to_fit();
    constraints_.shrink_to_fit();
    vertexTriangle_.shrink_to_fit();
}

void Triangulation::finishBuilding()
{
    // Swapping with an empty temporary releases the memory, which clear would keep. locate still
    // works afterwards, as it reads only triangles and points.
    std::vector<int>().swap(vertexTriangle_);
    std::vector<std::array<int, 2>>().swap(constraintLines_);
}
