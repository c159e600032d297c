// The orientation of three points, decided exactly for the doubles given: a
// floating-point evaluation with an error bound, and exact integer
// arithmetic when the bound cannot tell (Shewchuk, "Adaptive Precision
// Floating-Point Arithmetic and Fast Robust Geometric Predicates", 1997).
#pragma once

#include "geometry/point2.h"

// The sign of the cross product (b - a) x (c - a), exact for any finite
// coordinates: +1 when c lies to the left of the directed line from a to b
// (a, b, c counter-clockwise), -1 when to its right, 0 when the three lie on
// one line (two or three of them equal included).
int orientation(const Point2& a, const Point2& b, const Point2& c);

// The same sign, always worked out with exact arithmetic: the reference the
// filtered evaluation is tested against.
int exactOrientation(const Point2& a, const Point2& b, const Point2& c);
