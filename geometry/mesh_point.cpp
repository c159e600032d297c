// Orientation of corners and crossings: crossings in exact rationals.
#include "geometry/mesh_point.h"

#include "geometry/orientation.h"

// GCC takes the limbs of a zero made inside Boost.Rational's normalisation
// for uninitialised, a false report; it is made where this file instantiates
// Boost's code, so the silence lasts to the file's end.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/multiprecision/cpp_int.hpp>

namespace {

using Rational = boost::multiprecision::cpp_rational;

struct ExactPoint {
    Rational x;
    Rational y;
};

// Every double is a rational, so this conversion is exact.
ExactPoint exactCorner(const Point2& p)
{
    return ExactPoint{Rational(p.x), Rational(p.y)};
}

ExactPoint exactPoint(const MeshPoint& point)
{
    const ExactPoint a = exactCorner(point.a);
    if (!point.crossing) {
        return a;
    }
    const ExactPoint b = exactCorner(point.b);
    const ExactPoint c = exactCorner(point.c);
    const ExactPoint d = exactCorner(point.d);
    // a + t (b - a) on the line through c and d.
    const Rational abx = b.x - a.x;
    const Rational aby = b.y - a.y;
    const Rational cdx = d.x - c.x;
    const Rational cdy = d.y - c.y;
    const Rational t = ((c.x - a.x) * cdy - (c.y - a.y) * cdx) / (abx * cdy - aby * cdx);
    return ExactPoint{a.x + t * abx, a.y + t * aby};
}

} // namespace

int orientation(const MeshPoint& p, const MeshPoint& q, const MeshPoint& r)
{
    if (!p.crossing && !q.crossing && !r.crossing) {
        return orientation(p.a, q.a, r.a);
    }
    const ExactPoint ep = exactPoint(p);
    const ExactPoint eq = exactPoint(q);
    const ExactPoint er = exactPoint(r);
    const Rational determinant = (eq.x - ep.x) * (er.y - ep.y) - (eq.y - ep.y) * (er.x - ep.x);
    return determinant.sign();
}

Point2 approximate(const MeshPoint& point)
{
    if (!point.crossing) {
        return point.a;
    }
    const ExactPoint exact = exactPoint(point);
    return Point2{static_cast<double>(exact.x), static_cast<double>(exact.y)};
}

#pragma GCC diagnostic pop
