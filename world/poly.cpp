/*
 * Keeps a polygon's corners in a heap array it owns, next to a box that computeBounds derives from
 * them. setVertex leaves that box as it is, so computeBounds must run after the last corner is set
 * and before crossesSegment, which tries the box first. contains goes by the corners alone.
 */
#include "world/poly.h"

#include "world/poly_predicates.h"

#include <algorithm>

Poly::Poly(int count) : vertices(new Vector[static_cast<unsigned>(count)]), count(count) {}

Poly::~Poly()
{
    delete[] vertices;
    vertices = nullptr;
}

void Poly::setVertex(int i, Vector v)
{
    if (i >= 0 && i < count) {
        vertices[i] = v;
    }
}

Vector Poly::getVertex(int i) const
{
    if (i >= 0 && i < count) {
        return vertices[i];
    }
    return Vector();
}

void Poly::computeBounds()
{
    // Starting from corner 0 rather than from zero keeps the box tight around a polygon away from
    // the origin; there must be at least one corner.
    min = vertices[0];
    max = vertices[0];
    for (int i = 1; i < count; ++i) {
        const Vector& corner = vertices[i];
        if (min.getX() > corner.getX()) {
            min.setX(corner.getX());
        }
        if (min.getY() > corner.getY()) {
            min.setY(corner.getY());
        }
        if (max.getX() < corner.getX()) {
            max.setX(corner.getX());
        }
        if (max.getY() < corner.getY()) {
            max.setY(corner.getY());
        }
    }
}

bool Poly::contains(Vector p) const
{
    // Every side in corner order, the closing side from the last corner to
    // the first at the end.
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1 < count) ? i + 1 : 0;
        if (!onInnerSide(vertices[i], vertices[j] - vertices[i], p)) {
            return false;
        }
    }
    return true;
}

bool Poly::crossesSegment(Vector a, Vector b) const
{
    if (boxRejectsSegment(min, max, a, b)) {
        return false;
    }
    const Segment tested(a, b);
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1 < count) ? i + 1 : 0;
        if (sideBlocksSegment(Segment(vertices[i], vertices[j]), tested)) {
            return true;
        }
    }
    return false;
}

// The caller owns the new polygon until it hands it on.
Poly* polygonWithCorners(const std::vector<Vector>& corners)
{
    auto* poly = new Poly(static_cast<int>(corners.size()));
    for (std::size_t k = 0; k < corners.size(); ++k) {
        poly->setVertex(static_cast<int>(k), corners[k]);
    }
    poly->computeBounds();
    return poly;
}
