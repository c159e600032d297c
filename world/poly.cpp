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

bool Poly::crossesSegment(Vector a, Vector b) const
{
    // Both ends beyond the same edge of the box: no side can be met.
    if (a.getX() < min.getX() && b.getX() < min.getX()) {
        return false;
    }
    if (a.getX() > max.getX() && b.getX() > max.getX()) {
        return false;
    }
    if (a.getY() < min.getY() && b.getY() < min.getY()) {
        return false;
    }
    if (a.getY() > max.getY() && b.getY() > max.getY()) {
        return false;
    }

    // The widened boxes of the segment and of a side must overlap for their
    // crossing point to lie in both; where they cannot, the side is passed
    // over without working the crossing out, which would answer false too.
    const double segmentLowX = std::min(a.getX(), b.getX()) - CROSSING_TOLERANCE;
    const double segmentHighX = std::max(a.getX(), b.getX()) + CROSSING_TOLERANCE;
    const double segmentLowY = std::min(a.getY(), b.getY()) - CROSSING_TOLERANCE;
    const double segmentHighY = std::max(a.getY(), b.getY()) + CROSSING_TOLERANCE;
    const Line tested = lineThrough(a, b);
    Vector scratch;
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1 < count) ? i + 1 : 0;
        const Vector& from = vertices[i];
        const Vector& to = vertices[j];
        // A side that shares an end with the segment always touches it.
        if (a == from || a == to || b == from || b == to) {
            continue;
        }
        if (segmentLowX > std::max(from.getX(), to.getX()) + CROSSING_TOLERANCE
            || segmentHighX < std::min(from.getX(), to.getX()) - CROSSING_TOLERANCE
            || segmentLowY > std::max(from.getY(), to.getY()) + CROSSING_TOLERANCE
            || segmentHighY < std::min(from.getY(), to.getY()) - CROSSING_TOLERANCE) {
            continue;
        }
        if (segmentsIntersect(tested, a, b, from, to, scratch)) {
            return true;
        }
    }
    return false;
}
