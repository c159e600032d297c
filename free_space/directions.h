// Directions around a point, compared exactly: each direction is given by a
// second point (the direction from the origin to it), so every decision is
// an orientation or a comparison of input coordinates, never a computed
// vector.
#pragma once

#include "geometry/point2.h"

namespace free_space {

// True when the directions origin->a and origin->b are the same (a and b
// on one ray from the origin, neither equal to it).
bool sameDirection(const Point2& origin, const Point2& a, const Point2& b);

// True when origin->a comes before origin->b counter-clockwise from the
// positive x axis (angles in [0, 2 pi)); false for the same direction.
bool angleBefore(const Point2& origin, const Point2& a, const Point2& b);

// True when origin->d (or its reverse, d->origin, when `reversed`) lies in
// the closed arc swept counter-clockwise from origin->from to origin->to
// (from and to distinct directions; the arc may be wider than a half turn).
bool inClosedArc(const Point2& origin, const Point2& d, const Point2& from, const Point2& to, bool reversed = false);

// True when the arc swept counter-clockwise from origin->from to origin->to
// spans a half turn or more (from and to distinct directions).
bool spansHalfTurn(const Point2& origin, const Point2& from, const Point2& to);

} // namespace free_space
