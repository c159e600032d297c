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
    if (rejectedByBounds(a, b)) {
        return false;
    }
    // The widened boxes of the segment and of a side must overlap for their
    // crossing point to lie in both; where they cannot, the side is passed
    // over without working the crossing out, which would answer false too.
    const ToleranceBox segmentBox = toleranceBox(a.getX(), a.getY(), b.getX(), b.getY());
    const Line tested = lineThrough(a, b);
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1 < count) ? i + 1 : 0;
        const Vector& from = vertices[i];
        const Vector& to = vertices[j];
        // A side that shares an end with the segment always touches it.
        if (a == from || a == to || b == from || b == to) {
            continue;
        }
        const ToleranceBox sideBox = toleranceBox(from.getX(), from.getY(), to.getX(), to.getY());
        if (!segmentBox.overlaps(sideBox)) {
            continue;
        }
        if (linesCrossWithin(tested, segmentBox, lineThrough(from, to), sideBox)) {
            return true;
        }
    }
    return false;
}

