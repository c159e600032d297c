// A constrained triangulation of the plane inside a box around the input:
// corners inserted one by one (located by a walk, Lawson flips toward
// Delaunay), then each ring side forced in as a constraint. Every decision
// is an exact orientation; sides that cross meet at a crossing vertex held
// as the two sides, never as a rounded point.
#pragma once

#include "geometry/mesh_point.h"
#include "geometry/orientation.h"

#include <array>
#include <cstdint>
#include <vector>

// Edge i of a triangle joins v[(i + 1) % 3] to v[(i + 2) % 3] and lies
// opposite v[i]; n[i] is the triangle across it (-1 past the box) and c[i]
// the constraint it carries (-1 for none). Corners run counter-clockwise.
struct MeshTriangle {
    std::array<int, 3> v;
    std::array<int, 3> n;
    std::array<int, 3> c;
};

// The corners after and before corner i, counter-clockwise.
inline int nextCorner(int i)
{
    return (i + 1) % 3;
}

inline int previousCorner(int i)
{
    return (i + 2) % 3;
}

// Which corner of the triangle `vertex` is (it must be one).
inline int cornerIndex(const MeshTriangle& t, int vertex)
{
    int k = 0;
    while (t.v[k] != vertex) {
        ++k;
    }
    return k;
}

// A constraint edge: a ring whose side runs along it and the record of the
// next such ring (-1 for none).
struct MeshConstraint {
    int ring;
    int more;
};

// The vertices' points, compact: a corner as its two doubles, a crossing
// (rare) beside them in full.
class MeshPoints {
public:
    MeshPoint operator[](int vertex) const
    {
        const int crossing = crossingOf_[vertex];
        return crossing < 0 ? MeshPoint::corner(corners_[vertex]) : crossings_[crossing];
    }
    int size() const { return static_cast<int>(corners_.size()); }
    // The orientation of three vertices' points, exact.
    int orient(int a, int b, int c) const
    {
        if (crossingOf_[a] < 0 && crossingOf_[b] < 0 && crossingOf_[c] < 0) {
            return orientation(corners_[a], corners_[b], corners_[c]);
        }
        return orientation((*this)[a], (*this)[b], (*this)[c]);
    }
    // The same with a corner given by its point first.
    int orient(const Point2& a, int b, int c) const
    {
        if (crossingOf_[b] < 0 && crossingOf_[c] < 0) {
            return orientation(a, corners_[b], corners_[c]);
        }
        return orientation(MeshPoint::corner(a), (*this)[b], (*this)[c]);
    }
    // A corner's own point, a crossing's rounded one.
    const Point2& rounded(int vertex) const { return corners_[vertex]; }
    bool isCrossing(int vertex) const { return crossingOf_[vertex] >= 0; }

    void push(const MeshPoint& point)
    {
        corners_.push_back(point.crossing ? approximate(point) : point.a);
        crossingOf_.push_back(point.crossing ? static_cast<int>(crossings_.size()) : -1);
        if (point.crossing) {
            crossings_.push_back(point);
        }
    }
    void shrink()
    {
        corners_.shrink_to_fit();
        crossingOf_.shrink_to_fit();
        crossings_.shrink_to_fit();
    }

private:
    std::vector<Point2> corners_;
    std::vector<int> crossingOf_;
    std::vector<MeshPoint> crossings_;
};

// Where a point lies: inside triangle `triangle`, on its edge `index`, at
// its corner `index`, or outside the box (past edge `index` of `triangle`).
struct MeshLocation {
    enum Kind { InTriangle, OnEdge, OnVertex, Outside };
    Kind kind = InTriangle;
    int triangle = -1;
    int index = -1;
};

class Triangulation {
public:
    // The box's four corners are the first four vertices; every point later
    // inserted must lie strictly inside [low, high].
    Triangulation(const Point2& low, const Point2& high);

    // The vertex at `point`: an existing one when a vertex is there already.
    int insertCorner(const Point2& point);

    // Forces the segment between two vertices into the triangulation as
    // constraint edges carrying `ring`, splitting it at vertices on it and at
    // crossings with earlier constraints.
    void insertSide(int from, int to, int ring);

    // The triangle, edge or vertex holding `point`, by a walk from `hint`.
    MeshLocation locate(const MeshPoint& point, int hint) const;

    const std::vector<MeshTriangle>& triangles() const { return triangles_; }
    const MeshPoints& points() const { return points_; }
    // visit(ring) for every ring whose side runs along the constraint.
    template <typename Visit>
    void forEachRingOn(int constraint, Visit&& visit) const
    {
        for (int c = constraint; c >= 0; c = constraints_[c].more) {
            visit(constraints_[c].ring);
        }
    }

    // Gives back what the vectors hold beyond their size, once built.
    void shrink();
    // Building is over: drops what only insertion uses (each vertex's
    // triangle, each constraint's line), leaving what sight reads.
    void finishBuilding();
    // The index, in the triangle across edge `edge` of `triangle`, of the
    // edge they share.
    int sharedEdge(int triangle, int edge) const
    {
        const MeshTriangle& across = triangles_[triangles_[triangle].n[edge]];
        int j = 0;
        while (across.n[j] != triangle) {
            ++j;
        }
        return j;
    }
    // A triangle that has `vertex` as a corner, while building.
    int triangleAt(int vertex) const { return vertexTriangle_[vertex]; }
    // True for the box's own corners.
    static bool isBoxVertex(int vertex) { return vertex < 4; }

private:
    int addVertex(const MeshPoint& point);
    int orient(int a, int b, int c) const;
    int splitTriangle(int triangle, int vertex);
    void splitEdge(int triangle, int index, int vertex);
    void flip(int triangle, int index);
    bool findEdge(int from, int to, int& triangle, int& index) const;
    bool strictlyConvex(int triangle, int index) const;
    bool delaunayFlipDue(int triangle, int index) const;
    void legalize(std::vector<std::array<int, 2>> edges);
    void replaceNeighbour(int triangle, int old, int replacement);
    void setTriangle(int triangle, std::array<int, 3> v, std::array<int, 3> n, std::array<int, 3> c);
    void addConstraint(int from, int to, int ring, int lineFrom, int lineTo);
    void makeEdge(int from, int to, const std::vector<std::array<int, 2>>& crossed, int ring, int lineFrom, int lineTo);
    int copyConstraint(int constraint);

    MeshPoints points_;
    std::vector<MeshTriangle> triangles_;
    std::vector<MeshConstraint> constraints_;
    std::vector<int> vertexTriangle_;
    // Two corners (vertices) on each constraint's line.
    std::vector<std::array<int, 2>> constraintLines_;
    int lastTriangle_ = 0;
};
