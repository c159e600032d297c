// The free space as a mesh: the constrained triangulation of every ring
// side, each triangle free or blocked, each vertex's free sectors, and the
// nodes (a corner with a free sector of 180 degrees or more).
#pragma once

#include "free_space/mesh/triangulation.h"

#include <vector>

// One ring of the input: an obstacle's outline or one of its holes, or the
// boundary (obstacle -1). Corners in either winding, the closing side
// implied.
struct MeshRing {
    std::vector<Point2> corners;
    int obstacle = -1;
    bool hole = false;
};

// A run of free triangles around a vertex, counter-clockwise from the
// spoke to `first` to the spoke to `last`: the whole fan when they are one
// (no two edges of a vertex share their other end).
struct MeshSector {
    int vertex = -1;
    int triangle = -1;
    int triangles = 0;
    int first = -1;
    int last = -1;
    int node = -1;

    bool whole() const { return first == last; }
};

class FreeSpaceMesh {
public:
    // The rings must each be simple (checked by the caller): the mesh
    // accepts any overlap, touch or nesting between them.
    explicit FreeSpaceMesh(const std::vector<MeshRing>& rings);

    // Whether the rings fit a mesh: its box, the rings' own widened on every
    // side, must stay within the doubles. Corners near the largest double
    // do not fit; their world's sight is asked without a mesh.
    static bool canHold(const std::vector<MeshRing>& rings);

    const Triangulation& triangulation() const { return triangulation_; }
    bool isFree(int triangle) const { return free_[triangle] != 0; }
    // Sight never crosses an edge that carries a ring side.
    bool isWall(int triangle, int edge) const { return triangulation_.triangles()[triangle].c[edge] >= 0; }
    // The free sector of corner k of a free triangle (-1 for a blocked one).
    int cornerSector(int triangle, int k) const;
    const std::vector<MeshSector>& sectors() const { return sectors_; }
    // The sector of each node, in the order nodes are numbered: the
    // lexicographic order of their corners (one node a corner at most).
    const std::vector<int>& nodes() const { return nodes_; }
    // The node at corner k of a free triangle, -1 when that corner is no node.
    int cornerNode(int triangle, int k) const
    {
        const int sector = cornerSector(triangle, k);
        return sector < 0 ? -1 : sectors_[sector].node;
    }

    // Where a point lies in the mesh, walking from a nearby vertex.
    MeshLocation locate(const Point2& point) const;

    // The node at a corner given by its point, -1 when no node stands there.
    int nodeAt(const Point2& point) const;

private:
    void classify(const std::vector<MeshRing>& rings);
    void findSectors();
    void buildLocator();
    int hintCell(const Point2& point) const;

    Triangulation triangulation_;
    std::vector<char> free_;
    // The sectors of vertex v are sectors_[sectorStart_[v]] up to
    // sectors_[sectorStart_[v + 1]].
    std::vector<int> sectorStart_;
    std::vector<MeshSector> sectors_;
    std::vector<int> nodes_;
    // A coarse grid of cells, each naming a triangle near it to walk from.
    Point2 gridLow_;
    double cellWidth_ = 1;
    double cellHeight_ = 1;
    int columns_ = 1;
    int rows_ = 1;
    std::vector<int> cellTriangle_;
};
