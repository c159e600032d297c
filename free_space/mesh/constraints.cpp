// Ring sides forced into the triangulation: split where the side meets a
// vertex or crosses an earlier side, the edges across it flipped away.
#include "free_space/mesh/triangulation.h"

#include <algorithm>
#include <deque>

// Turns a polygon side into marked triangulation edges. insertSide keeps a stack of pieces and
// walks the triangles from a piece's near end until it meets the far end, a vertex on the segment
// or an edge already marked. makeEdge then flips the unmarked edges out of the way, and
// addConstraint marks the resulting edge, which must already exist, with its ring. constraints_
// and constraintLines_ grow together so that one index serves both, and rings sharing an edge are
// chained through `more`.
void Triangulation::addConstraint(int from, int to, int ring, int lineFrom, int lineTo)
{
    int triangle = -1;
    int i = -1;
    findEdge(from, to, triangle, i);
    MeshTriangle& t = triangles_[triangle];
    if (t.c[i] >= 0) {
        int last = t.c[i];
        // A ring already on this edge is not added again; otherwise `last` stops at the chain's
        // tail, where the new ring is hooked on.
        for (int c = t.c[i]; c >= 0; c = constraints_[c].more) {
            if (constraints_[c].ring == ring) {
                return;
            }
            last = c;
        }
        constraints_[last].more = static_cast<int>(constraints_.size());
        constraints_.push_back(MeshConstraint{ring, -1});
        constraintLines_.push_back({lineFrom, lineTo});
        return;
    }
    const int id = static_cast<int>(constraints_.size());
    constraints_.push_back(MeshConstraint{ring, -1});
    constraintLines_.push_back({lineFrom, lineTo});
    t.c[i] = id;
    // Both triangles beside the edge must hold the same id, or a walk arriving from the other side
    // would pass through the constraint unnoticed.
    MeshTriangle& u = triangles_[t.n[i]];
    for (int k = 0; k < 3; ++k) {
        if (u.n[k] == triangle) {
            u.c[k] = id;
        }
    }
}

// Copies land one after another, so each link is simply the next index: with 5 entries and the
// chain 1 to 3, the copies are 5 (more 6) and 6 (more -1), and 5 is returned. `constraint` must be
// a real id, since -1 copies nothing.
int Triangulation::copyConstraint(int constraint)
{
    const int head = static_cast<int>(constraints_.size());
    for (int c = constraint; c >= 0; c = constraints_[c].more) {
        MeshConstraint copy = constraints_[c];
        copy.more = constraints_[c].more >= 0 ? static_cast<int>(constraints_.size()) + 1 : -1;
        constraints_.push_back(copy);
        const std::array<int, 2> line = constraintLines_[c];
        constraintLines_.push_back(line);
    }
    return head;
}

void Triangulation::insertSide(int from, int to, int ring)
{
    // The ends of the whole side stay with every piece, so a crossing is computed from the two
    // full sides and not from ends that may be crossings themselves.
    const int lineFrom = from;
    const int lineTo = to;
    // Pieces still to insert, the nearest to `from` on top.
    std::vector<std::array<int, 2>> pieces{{from, to}};
    while (!pieces.empty()) {
        const int a = pieces.back()[0];
        const int b = pieces.back()[1];
        pieces.pop_back();
        int triangle = -1;
        int e = -1;
        // Coincident corners share a vertex, so a side of no length arrives here and is dropped.
        if (a == b) {
            continue;
        }
        if (findEdge(a, b, triangle, e)) {
            addConstraint(a, b, ring, lineFrom, lineTo);
            continue;
        }
        // The triangle of a's fan the segment leaves a through, or the
        // vertex it runs along an edge to.
        int x = -1;
        int y = -1;
        int along = -1;
        const int start = vertexTriangle_[a];
        int current = start;
        do {
            const MeshTriangle& t = triangles_[current];
            const int k = cornerIndex(t, a);
            const int o1 = orient(a, t.v[nextCorner(k)], b);
            const int o2 = orient(a, t.v[previousCorner(k)], b);
            // b lies on the ray through the next corner. The sign of o2 rules out the opposite
            // ray, and a hit on the previous corner's ray is left to the neighbouring triangle,
            // where that corner is the next one.
            if (o1 == 0 && o2 < 0) {
                along = t.v[nextCorner(k)];
                break;
            }
            if (o1 > 0 && o2 < 0) {
                triangle = current;
                e = k;
                x = t.v[nextCorner(k)];
                y = t.v[previousCorner(k)];
                break;
            }
            current = t.n[nextCorner(k)];
        } while (current != start);
        if (along >= 0) {
            addConstraint(a, along, ring, lineFrom, lineTo);
            pieces.push_back({along, b});
            continue;
        }
        // Walk across the triangles the segment passes, x on its right, y
        // on its left.
        std::vector<std::array<int, 2>> crossed;
        while (true) {
            const MeshTriangle& t = triangles_[triangle];
            // An earlier side is split, not flipped. No edge has been flipped yet for this piece,
            // so `crossed` can be dropped and the part up to the crossing walked afresh.
            if (t.c[e] >= 0) {
                const std::array<int, 2>& other = constraintLines_[t.c[e]];
                const int crossing = addVertex(
                    MeshPoint::crossingOf(points_[lineFrom].a, points_[lineTo].a, points_[other[0]].a, points_[other[1]].a));
                splitEdge(triangle, e, crossing);
                pieces.push_back({crossing, b});
                pieces.push_back({a, crossing});
                break;
            }
            crossed.push_back({x, y});
            const int u = t.n[e];
            const MeshTriangle& ut = triangles_[u];
            const int j = sharedEdge(triangle, e);
            const int c = ut.v[j];
            if (c == b) {
                makeEdge(a, b, crossed, ring, lineFrom, lineTo);
                break;
            }
            const int side = orient(a, b, c);
            if (side == 0) {
                makeEdge(a, c, crossed, ring, lineFrom, lineTo);
                pieces.push_back({c, b});
                break;
            }
            triangle = u;
            // The segment leaves through the edge between c and the end on c's other side. The
            // exit edge is numbered by the corner opposite it, the end being replaced, so e must
            // be read before x or y changes.
            if (side > 0) {
                e = cornerIndex(ut, y);
                y = c;
            } else {
                e = cornerIndex(ut, x);
                x = c;
            }
        }
    }
}

void Triangulation::makeEdge(int from, int to, const std::vector<std::array<int, 2>>& crossed, int ring, int lineFrom,
                             int lineTo)
{
    // Flip each edge across the segment whose quadrilateral is strictly
    // convex; the rest wait their turn, which the flips bring.
    std::deque<std::array<int, 2>> waiting(crossed.begin(), crossed.end());
    std::vector<std::array<int, 2>> made;
    while (!waiting.empty()) {
        // Edges wait as vertex pairs and are looked up again each time, because a flip changes
        // which triangles hold them.
        const std::array<int, 2> edge = waiting.front();
        waiting.pop_front();
        int triangle = -1;
        int i = -1;
        findEdge(edge[0], edge[1], triangle, i);
        if (!strictlyConvex(triangle, i)) {
            waiting.push_back(edge);
            continue;
        }
        const int p0 = triangles_[triangle].v[i];
        flip(triangle, i);
        const MeshTriangle& t = triangles_[triangle];
        const int q = t.v[2];
        // An edge touching either end of the segment cannot cross it; any other crosses when its
        // ends lie on opposite sides, and then it must be flipped again later.
        const bool crosses = p0 != from && p0 != to && q != from && q != to
                             && orient(from, to, p0) * orient(from, to, q) < 0;
        if (crosses) {
            waiting.push_back({p0, q});
        } else {
            made.push_back({p0, q});
        }
    }
    // Marked first, so that restoring Delaunay around it never flips it.
    addConstraint(from, to, ring, lineFrom, lineTo);
    legalize(std::move(made));
}
