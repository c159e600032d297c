#include "world/poly.h"

#include "geometry/intersection.h"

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
    for (int i = 0; i < count - 1; ++i) {
        const Vector side = vertices[i + 1] - vertices[i];
        const Vector offset = p - vertices[i];
        if (!side.crossNonNegative(offset)) {
            return false;
        }
    }
    const Vector closingSide = vertices[0] - vertices[count - 1];
    const Vector closingOffset = p - vertices[count - 1];
    return closingSide.crossNonNegative(closingOffset);
}

bool Poly::rejectedByBounds(const Vector& a, const Vector& b) const
{
    // Both ends beyond the same edge of the box: no side can be met.
    return (a.getX() < min.getX() && b.getX() < min.getX()) || (a.getX() > max.getX() && b.getX() > max.getX())
        || (a.getY() < min.getY() && b.getY() < min.getY()) || (a.getY() > max.getY() && b.getY() > max.getY());
}

bool Poly::crossesSegment(Vector a, Vector b) const
{
    return crossesSegmentUnless(a, b, [](const Vector&, const Vector&) { return false; });
}
