// Building the mesh: corners in an order that keeps walks short, then the
// sides, then a flood that tells free triangles from blocked ones.
#include "free_space/mesh/free_space_mesh.h"

#include <algorithm>
#include <cmath>

#include "geometry/orientation.h"

namespace {

// Builds a triangulation from polygon rings and answers point lookups on it. The constructor
// inserts all corners, then all sides, and the later passes depend on that order: classify floods
// across the marked edges to fill free_, findSectors groups the free triangles round each vertex
// into sectors and picks the nodes, and buildLocator fills a grid of starting triangles. Lookups
// go through hintCell to locate, and nodeAt and cornerSector then turn round the vertex's fan.
// Vertices 0 to 3 are the box's own corners and get no sectors.
struct Box {
    Point2 low{0, 0};
    Point2 high{0, 0};
};

Box boxAround(const std::vector<MeshRing>& rings)
{
    bool any = false;
    Box box;
    for (const MeshRing& ring : rings) {
        for (const Point2& p : ring.corners) {
            // The first corner seeds the box; otherwise the origin would be counted in. With no
            // corners at all the result is the single point (0, 0).
            if (!any) {
                box = Box{p, p};
                any = true;
            }
            box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y)};
            box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y)};
        }
    }
    return box;
}

// The triangulation's box: the input's box widened on every side by a power
// of two at least its size, so that every corner lies strictly inside.
Box widened(const Box& box)
{
    const double size = std::max(box.high.x - box.low.x, box.high.y - box.low.y);
    double margin = 1;
    // frexp gives a fraction in [0.5, 1), so the power of two is strictly above the size: 5 is
    // 0.625 * 2^3 and gets a margin of 8. A box of no size keeps the margin 1.
    if (size > 0) {
        int exponent = 0;
        std::frexp(size, &exponent);
        margin = std::ldexp(1.0, exponent);
    }
    // A margin small beside the coordinates is lost in rounding: at x = 1e17 neighbouring doubles
    // are 16 apart, so adding 1 changes nothing and the margin doubles until it reaches 16.
    while (!(box.low.x - margin < box.low.x && box.low.y - margin < box.low.y && box.high.x + margin > box.high.x
             && box.high.y + margin > box.high.y)) {
        margin *= 2;
    }
    return Box{{box.low.x - margin, box.low.y - margin}, {box.high.x + margin, box.high.y + margin}};
}

// The position of a cell along a Hilbert curve over a 2^16 x 2^16 grid.
std::uint64_t hilbertIndex(std::uint32_t x, std::uint32_t y)
{
    std::uint64_t index = 0;
    for (std::uint32_t half = 1u << 15; half > 0; half >>= 1) {
        const std::uint32_t rx = (x & half) ? 1 : 0;
        const std::uint32_t ry = (y & half) ? 1 : 0;
        // Each level adds the cells of the quadrants passed before this one, visited in the order
        // (0,0), (0,1), (1,1), (1,0) of (rx, ry).
        index += static_cast<std::uint64_t>(half) * half * ((3 * rx) ^ ry);
        // The first and last quadrants hold a turned copy of the curve, so the coordinates are
        // swapped, and mirrored first in the last one. This keeps successive cells adjacent:
        // indices 0 to 3 are the cells (0,0), (1,0), (1,1), (0,1).
        if (ry == 0) {
            if (rx == 1) {
                x = half - 1 - (x & (half - 1));
                y = half - 1 - (y & (half - 1));
            }
            std::swap(x, y);
        }
    }
    return index;
}

std::uint32_t gridCoordinate(double value, double low, double high)
{
    // A flat axis would divide by zero, so all its values share coordinate 0.
    if (!(high > low)) {
        return 0;
    }
    const double scaled = (value - low) / (high - low) * 65535.0;
    return static_cast<std::uint32_t>(std::clamp(scaled, 0.0, 65535.0));
}

} // namespace

// Coordinates close to the limit of double can make the widened box infinite. The constructor
// builds the same box without checking it, so this has to be asked first.
bool FreeSpaceMesh::canHold(const std::vector<MeshRing>& rings)
{
    const Box box = widened(boxAround(rings));
    return std::isfinite(box.low.x) && std::isfinite(box.low.y) && std::isfinite(box.high.x)
        && std::isfinite(box.high.y);
}

FreeSpaceMesh::FreeSpaceMesh(const std::vector<MeshRing>& rings)
    : triangulation_(widened(boxAround(rings)).low, widened(boxAround(rings)).high)
{
    // The grid spans the input's own box, not the widened one, so that the corners use the full
    // range of the Hilbert curve.
    const Box box = boxAround(rings);
    struct Corner {
        std::uint64_t order;
        int ring;
        int index;
    };
    std::vector<Corner> corners;
    for (int r = 0; r < static_cast<int>(rings.size()); ++r) {
        for (int i = 0; i < static_cast<int>(rings[r].corners.size()); ++i) {
            const Point2& p = rings[r].corners[i];
            corners.push_back({hilbertIndex(gridCoordinate(p.x, box.low.x, box.high.x),
                                            gridCoordinate(p.y, box.low.y, box.high.y)),
                               r, i});
        }
    }
    // Ties fall back to ring and index, which makes the insertion order, and so the vertex
    // numbering, the same on every run.
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) {
        return a.order < b.order || (a.order == b.order && (a.ring < b.ring || (a.ring == b.ring && a.index < b.index)));
    });
    // The vertex of each ring's corner (coincident corners share one).
    std::vector<std::vector<int>> ringVertices(rings.size());
    for (int r = 0; r < static_cast<int>(rings.size()); ++r) {
        ringVertices[r].resize(rings[r].corners.size());
    }
    for (const Corner& corner : corners) {
        ringVertices[corner.ring][corner.index] = triangulation_.insertCorner(rings[corner.ring].corners[corner.index]);
    }
    for (int r = 0; r < static_cast<int>(rings.size()); ++r) {
        const std::vector<int>& ring = ringVertices[r];
        for (std::size_t i = 0; i < ring.size(); ++i) {
            // The modulo closes the ring; in a ring of one corner the side runs from the vertex to
            // itself and insertSide drops it.
            triangulation_.insertSide(ring[i], ring[(i + 1) % ring.size()], r);
        }
    }
    triangulation_.shrink();
    // classify must come before findSectors, which reads free_, and all three passes call
    // triangleAt before finishBuilding runs.
    classify(rings);
    findSectors();
    buildLocator();
    triangulation_.finishBuilding();
    sectors_.shrink_to_fit();
    nodes_.shrink_to_fit();
}

void FreeSpaceMesh::classify(const std::vector<MeshRing>& rings)
{
    const std::vector<MeshTriangle>& triangles = triangulation_.triangles();
    int obstacles = 0;
    bool bounded = false;
    // A negative obstacle number marks a boundary ring; without one, everything outside the
    // obstacles is free.
    for (const MeshRing& ring : rings) {
        obstacles = std::max(obstacles, ring.obstacle + 1);
        bounded = bounded || ring.obstacle < 0;
    }
    // Where the flood stands: inside which rings, and so inside which
    // obstacles (inside the outline, in none of its holes).
    std::vector<char> insideRing(rings.size(), 0);
    std::vector<char> insideOutline(obstacles, 0);
    std::vector<int> holesAround(obstacles, 0);
    int obstaclesAround = 0;
    bool insideBoundary = false;
    const auto holds = [&](int o) { return insideOutline[o] && holesAround[o] == 0; };
    const auto cross = [&](int constraint) {
        triangulation_.forEachRingOn(constraint, [&](int r) {
            insideRing[r] = !insideRing[r];
            const int o = rings[r].obstacle;
            if (o < 0) {
                insideBoundary = insideRing[r];
                return;
            }
            // Only the change in holds(o) is added to the count. Stepping from an obstacle's body
            // into its hole takes holds from 1 to 0, so obstaclesAround drops by one, while
            // entering a hole whose outline is not around changes nothing.
            const bool before = holds(o);
            if (rings[r].hole) {
                holesAround[o] += insideRing[r] ? 1 : -1;
            } else {
                insideOutline[o] = insideRing[r];
            }
            obstaclesAround += static_cast<int>(holds(o)) - static_cast<int>(before);
        });
    };
    free_.assign(triangles.size(), 0);
    std::vector<char> seen(triangles.size(), 0);
    // Depth first from a triangle at the box, outside every ring: crossing an
    // edge toggles its rings on the way in and again on the way back.
    struct Step {
        int triangle;
        int edge;
    };
    // Vertex 0 is a corner of the box, so its triangle lies outside every ring and the all-zero
    // starting state is right for it.
    const int outside = triangulation_.triangleAt(0);
    std::vector<Step> path{{outside, 0}};
    seen[outside] = 1;
    free_[outside] = !bounded;
    while (!path.empty()) {
        Step& step = path.back();
        if (step.edge == 3) {
            path.pop_back();
            if (!path.empty()) {
                const Step& parent = path.back();
                // The parent's edge was advanced when the child was entered, so the one to cross
                // back is edge - 1. Without this second toggle the ring state would no longer
                // match the parent's triangle.
                const int c = triangles[parent.triangle].c[parent.edge - 1];
                if (c >= 0) {
                    cross(c);
                }
            }
            continue;
        }
        const int e = step.edge++;
        const int neighbour = triangles[step.triangle].n[e];
        if (neighbour < 0 || seen[neighbour]) {
            continue;
        }
        seen[neighbour] = 1;
        const int c = triangles[step.triangle].c[e];
        if (c >= 0) {
            cross(c);
        }
        free_[neighbour] = obstaclesAround == 0 && (!bounded || insideBoundary);
        // push_back may move the path's storage, so `step` must not be used after this.
        path.push_back({neighbour, 0});
    }
}

void FreeSpaceMesh::findSectors()
{
    const std::vector<MeshTriangle>& triangles = triangulation_.triangles();
    const MeshPoints& points = triangulation_.points();
    // The sectors of v are numbered from sectorStart_[v] up to, but not including, sectorStart_[v
    // + 1]. The extra last entry makes that hold for the last vertex too.
    sectorStart_.assign(points.size() + 1, 0);
    for (int v = 4; v < static_cast<int>(points.size()); ++v) {
        sectorStart_[v] = static_cast<int>(sectors_.size());
        // The fan counter-clockwise, from a blocked triangle when there is one.
        std::vector<int> fan;
        const int start = triangulation_.triangleAt(v);
        int current = start;
        do {
            fan.push_back(current);
            current = triangles[current].n[(cornerIndex(triangles[current], v) + 1) % 3];
        } while (current != start);
        // Starting at a blocked triangle keeps a free run from being cut at the list's end: free,
        // blocked, free becomes blocked, free, free, which is one sector of two triangles and not
        // two sectors.
        const auto blocked = std::find_if(fan.begin(), fan.end(), [&](int t) { return !isFree(t); });
        std::rotate(fan.begin(), blocked, fan.end());
        const bool whole = blocked == fan.end();
        for (std::size_t i = 0; i < fan.size();) {
            if (!isFree(fan[i])) {
                ++i;
                continue;
            }
            MeshSector sector;
            sector.vertex = v;
            sector.triangle = fan[i];
            sector.first = triangles[fan[i]].v[(cornerIndex(triangles[fan[i]], v) + 1) % 3];
            const int id = static_cast<int>(sectors_.size());
            for (; i < fan.size() && isFree(fan[i]); ++i) {
                const int k = cornerIndex(triangles[fan[i]], v);
                sector.last = triangles[fan[i]].v[(k + 2) % 3];
                ++sector.triangles;
            }
            // The sector runs counter-clockwise from first to last, so last is strictly left of
            // first only below a half turn: 90 degrees is not wide, 180 and 270 are. Blocked
            // triangles take up part of the turn, so a vertex has at most one wide sector and thus
            // at most one node.
            const bool wide = whole || points.orient(v, sector.first, sector.last) <= 0;
            if (wide && !points.isCrossing(v)) {
                sector.node = static_cast<int>(nodes_.size());
                nodes_.push_back(id);
            }
            sectors_.push_back(sector);
        }
    }
    sectorStart_[points.size()] = static_cast<int>(sectors_.size());
    // Nodes numbered in the lexicographic order of their corners, as a
    // caller numbering positions that way numbers them.
    std::sort(nodes_.begin(), nodes_.end(), [&](int a, int b) {
        return points.rounded(sectors_[a].vertex) < points.rounded(sectors_[b].vertex);
    });
    // The numbers given in the loop above were provisional; sorting moved the entries, so each
    // sector is told its final place.
    for (int n = 0; n < static_cast<int>(nodes_.size()); ++n) {
        sectors_[nodes_[n]].node = n;
    }
}

void FreeSpaceMesh::buildLocator()
{
    const MeshPoints& points = triangulation_.points();
    const Point2 low = points[0].a;
    const Point2 high = points[2].a;
    // Aims at about four vertices a cell: 100 points give a side of 5, so 25 cells.
    const double side = std::ceil(std::sqrt(static_cast<double>(points.size()) / 4.0));
    columns_ = std::max(1, static_cast<int>(side));
    rows_ = columns_;
    gridLow_ = low;
    cellWidth_ = (high.x - low.x) / columns_;
    cellHeight_ = (high.y - low.y) / rows_;
    cellTriangle_.assign(static_cast<std::size_t>(columns_) * rows_, -1);
    for (int v = 4; v < static_cast<int>(points.size()); ++v) {
        // When several vertices share a cell the last one wins, which is enough for a starting
        // triangle.
        cellTriangle_[hintCell(points.rounded(v))] = triangulation_.triangleAt(v);
    }
    // Empty cells walk from the cell before them.
    int last = 0;
    for (int& triangle : cellTriangle_) {
        if (triangle < 0) {
            triangle = last;
        }
        last = triangle;
    }
}

int FreeSpaceMesh::hintCell(const Point2& p) const
{
    const double column = std::floor((p.x - gridLow_.x) / cellWidth_);
    const double row = std::floor((p.y - gridLow_.y) / cellHeight_);
    // Clamping before the cast keeps points outside the box, or on its high edge, in a valid cell:
    // with 5 columns, column 5 becomes 4. Values that are not finite go to 0, since converting
    // them to int would be undefined.
    const int c = static_cast<int>(std::clamp(std::isfinite(column) ? column : 0.0, 0.0, columns_ - 1.0));
    const int r = static_cast<int>(std::clamp(std::isfinite(row) ? row : 0.0, 0.0, rows_ - 1.0));
    return r * columns_ + c;
}

MeshLocation FreeSpaceMesh::locate(const Point2& point) const
{
    return triangulation_.locate(MeshPoint::corner(point), cellTriangle_[hintCell(point)]);
}

// Gives -1 unless the point is exactly on a vertex that has a node; a box corner, or a vertex
// whose sectors are all narrow, also gives -1.
int FreeSpaceMesh::nodeAt(const Point2& point) const
{
    const MeshLocation where = locate(point);
    if (where.kind != MeshLocation::OnVertex) {
        return -1;
    }
    const std::vector<MeshTriangle>& triangles = triangulation_.triangles();
    const int vertex = triangles[where.triangle].v[where.index];
    if (Triangulation::isBoxVertex(vertex)) {
        return -1;
    }
    // Round the fan to a free triangle of the node's sector.
    int t = where.triangle;
    do {
        const int k = cornerIndex(triangles[t], vertex);
        if (cornerNode(t, k) >= 0) {
            return cornerNode(t, k);
        }
        t = triangles[t].n[nextCorner(k)];
    } while (t != where.triangle);
    return -1;
}

int FreeSpaceMesh::cornerSector(int triangle, int k) const
{
    if (!isFree(triangle)) {
        return -1;
    }
    const std::vector<MeshTriangle>& triangles = triangulation_.triangles();
    const int vertex = triangles[triangle].v[k];
    const int first = sectorStart_[vertex];
    const int last = sectorStart_[vertex + 1];
    // With a single sector, a free triangle at this vertex must belong to it, so the fan need not
    // be walked.
    if (last - first == 1) {
        return first;
    }
    // A pinch: the sector whose run of the fan holds the triangle.
    for (int sector = first; sector < last; ++sector) {
        // Repeats the counter-clockwise walk findSectors made, from the sector's first triangle
        // and for its stored count, so it stays inside that sector's run.
        int t = sectors_[sector].triangle;
        for (int i = 0; i < sectors_[sector].triangles; ++i) {
            if (t == triangle) {
                return sector;
            }
            t = triangles[t].n[nextCorner(cornerIndex(triangles[t], vertex))];
        }
    }
    return -1;
}
