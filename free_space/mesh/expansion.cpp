// Windows pushed from triangle to triangle on a stack, never through a wall.
#include "free_space/mesh/expansion.h"

#include <algorithm>

namespace {

// A window about to enter `triangle` through its edge `entry`, whose ends
// seen from the source are `right` and `left`; the window itself is the
// open angle between the rays from the source through `rayRight` and
// `rayLeft`.
struct Window {
    int triangle;
    int entry;
    int right;
    int left;
    int rayRight;
    int rayLeft;
};

class Expansion {
public:
    Expansion(const FreeSpaceMesh& mesh, const MeshPoint& source, std::vector<int>& seen)
        : mesh_(mesh), triangles_(mesh.triangulation().triangles()), points_(mesh.triangulation().points()),
          source_(source), seen_(seen)
    {
    }

    // Queues the window through edge k of triangle t, unless a wall or the
    // box stops it there.
    void through(int t, int k, int right, int left, int rayRight, int rayLeft)
    {
        const int u = triangles_[t].n[k];
        if (u < 0 || mesh_.isWall(t, k)) {
            return;
        }
        windows_.push_back(Window{u, mesh_.triangulation().sharedEdge(t, k), right, left, rayRight, rayLeft});
    }

    void report(int t, int k)
    {
        const int node = mesh_.cornerNode(t, k);
        if (node >= 0) {
            seen_.push_back(node);
        }
    }

    void run()
    {
        while (!windows_.empty()) {
            const Window w = windows_.back();
            windows_.pop_back();
            const MeshTriangle& t = triangles_[w.triangle];
            const int c = t.v[w.entry];
            const bool pastRight = orient(w.rayRight, c) <= 0;
            const bool pastLeft = orient(w.rayLeft, c) >= 0;
            const int rightEdge = cornerIndex(t, w.left);
            const int leftEdge = cornerIndex(t, w.right);
            if (!pastRight && !pastLeft) {
                report(w.triangle, w.entry);
                through(w.triangle, rightEdge, w.right, c, w.rayRight, c);
                through(w.triangle, leftEdge, c, w.left, c, w.rayLeft);
            } else if (pastRight) {
                through(w.triangle, leftEdge, c, w.left, w.rayRight, w.rayLeft);
            } else {
                through(w.triangle, rightEdge, w.right, c, w.rayRight, w.rayLeft);
            }
        }
    }

private:
    const FreeSpaceMesh& mesh_;
    const std::vector<MeshTriangle>& triangles_;
    // The orientation of the source and two vertices.
    int orient(int b, int c) const
    {
        return source_.crossing ? orientation(source_, points_[b], points_[c]) : points_.orient(source_.a, b, c);
    }

    const MeshPoints& points_;
    MeshPoint source_;
    std::vector<int>& seen_;
    std::vector<Window> windows_;
};

// True when the direction from the sector's vertex to `target` and its
// reverse both lie in the closure of the sector.
bool tangentAt(const FreeSpaceMesh& mesh, const MeshSector& sector, int target)
{
    if (sector.whole()) {
        return true;
    }
    const MeshPoints& points = mesh.triangulation().points();
    const int fromLast = points.orient(sector.vertex, sector.last, target);
    const int fromFirst = points.orient(sector.vertex, sector.first, target);
    return !(fromLast > 0 && fromFirst < 0) && !(fromLast < 0 && fromFirst > 0);
}

// True when the direction from the sector's vertex to `target` lies in the
// blocked wedge turned half round, closed: no tangent direction lies
// strictly between two such directions of one fan triangle.
bool behindBlockedWedge(const FreeSpaceMesh& mesh, const MeshSector& sector, int target)
{
    const MeshPoints& points = mesh.triangulation().points();
    return points.orient(sector.vertex, sector.last, target) <= 0 && points.orient(sector.vertex, sector.first, target) >= 0;
}

// From a vertex through one free sector: the fan's far ends are seen along
// the fan's edges, the rest through the windows beyond the fan. With
// `tangentOnly`, no window opens where no direction is tangent.
void expandSector(const FreeSpaceMesh& mesh, const MeshSector& sector, bool tangentOnly, Expansion& expansion)
{
    const std::vector<MeshTriangle>& triangles = mesh.triangulation().triangles();
    const bool prune = tangentOnly && !sector.whole();
    int t = sector.triangle;
    for (int i = 0; i < sector.triangles; ++i) {
        const int k = cornerIndex(triangles[t], sector.vertex);
        const int right = triangles[t].v[(k + 1) % 3];
        const int left = triangles[t].v[(k + 2) % 3];
        expansion.report(t, (k + 1) % 3);
        if (i + 1 == sector.triangles && !sector.whole()) {
            expansion.report(t, (k + 2) % 3);
        }
        if (!prune || !behindBlockedWedge(mesh, sector, right) || !behindBlockedWedge(mesh, sector, left)) {
            expansion.through(t, k, right, left, right, left);
        }
        t = triangles[t].n[(k + 1) % 3];
    }
}

} // namespace

void nodesSeenFromNode(const FreeSpaceMesh& mesh, int node, bool tangentOnly, std::vector<int>& seen)
{
    const MeshSector& sector = mesh.sectors()[mesh.nodes()[node]];
    const std::size_t before = seen.size();
    Expansion expansion(mesh, mesh.triangulation().points()[sector.vertex], seen);
    expandSector(mesh, sector, tangentOnly, expansion);
    expansion.run();
    if (!tangentOnly) {
        return;
    }
    std::size_t kept = before;
    for (std::size_t i = before; i < seen.size(); ++i) {
        if (tangentAt(mesh, sector, mesh.sectors()[mesh.nodes()[seen[i]]].vertex)) {
            seen[kept++] = seen[i];
        }
    }
    seen.resize(kept);
}

PointSight nodesSeenFromPoint(const FreeSpaceMesh& mesh, const Point2& point, std::vector<int>& seen)
{
    const MeshLocation where = mesh.locate(point);
    if (where.kind == MeshLocation::Outside) {
        return PointSight::OutsideMesh;
    }
    const std::vector<MeshTriangle>& triangles = mesh.triangulation().triangles();
    Expansion expansion(mesh, MeshPoint::corner(point), seen);
    const std::size_t before = seen.size();
    if (where.kind == MeshLocation::OnVertex) {
        // Each free sector of the vertex once, found round its fan; the
        // box's own corners lie beyond everything.
        const int vertex = triangles[where.triangle].v[where.index];
        if (Triangulation::isBoxVertex(vertex)) {
            return PointSight::OutsideMesh;
        }
        std::vector<int> sectors;
        int t = where.triangle;
        do {
            const int k = cornerIndex(triangles[t], vertex);
            const int sector = mesh.cornerSector(t, k);
            if (sector >= 0 && std::find(sectors.begin(), sectors.end(), sector) == sectors.end()) {
                sectors.push_back(sector);
                expandSector(mesh, mesh.sectors()[sector], false, expansion);
            }
            t = triangles[t].n[nextCorner(k)];
        } while (t != where.triangle);
        expansion.run();
        return sectors.empty() ? PointSight::Blocked : PointSight::Seen;
    }
    // Inside a triangle, or on an edge: each free triangle holding the point
    // shows its corners directly and opens a window through each edge the
    // point is not on.
    std::vector<int> holding{where.triangle};
    if (where.kind == MeshLocation::OnEdge && triangles[where.triangle].n[where.index] < 0) {
        return PointSight::OutsideMesh;
    }
    if (where.kind == MeshLocation::OnEdge) {
        holding.push_back(triangles[where.triangle].n[where.index]);
    }
    bool any = false;
    for (const int t : holding) {
        if (!mesh.isFree(t)) {
            continue;
        }
        any = true;
        const MeshTriangle& triangle = triangles[t];
        for (int k = 0; k < 3; ++k) {
            const int right = triangle.v[(k + 1) % 3];
            const int left = triangle.v[(k + 2) % 3];
            if (mesh.triangulation().points().orient(point, right, left) == 0) {
                continue;
            }
            expansion.through(t, k, right, left, right, left);
        }
        for (int k = 0; k < 3; ++k) {
            expansion.report(t, k);
        }
    }
    expansion.run();
    // A point on an edge sees the edge's two ends from both triangles.
    if (where.kind == MeshLocation::OnEdge) {
        std::sort(seen.begin() + static_cast<std::ptrdiff_t>(before), seen.end());
        seen.erase(std::unique(seen.begin() + static_cast<std::ptrdiff_t>(before), seen.end()), seen.end());
    }
    return any ? PointSight::Seen : PointSight::Blocked;
}
