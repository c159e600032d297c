// Orientation of corners and crossings: a crossing in homogeneous
// coordinates over exact integers.
#include "geometry/mesh_point.h"

#include "geometry/orientation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>

namespace {

using Exact = boost::multiprecision::cpp_int;

// A point as (x, y, w) with w != 0, standing for (x / w, y / w).
struct Homogeneous {
    Exact x;
    Exact y;
    Exact w;
};

// The doubles of one decision as whole multiples of one power of two, the
// least any of them needs: exact, and as small as exactness allows.
class Units {
public:
    explicit Units(const std::vector<double>& values)
    {
        for (const double value : values) {
            if (value != 0) {
                int exponent = 0;
                std::frexp(value, &exponent);
                least_ = std::min(least_, exponent - 53);
            }
        }
    }

    Exact of(double value) const
    {
        if (value == 0) {
            return 0;
        }
        int exponent = 0;
        const double fraction = std::frexp(value, &exponent);
        // fraction * 2^53 is a whole number of at most 53 bits.
        Exact units = static_cast<long long>(std::ldexp(fraction, 53));
        units <<= (exponent - 53 - least_);
        return units;
    }

    // The power of two the units count.
    int least() const { return least_; }

private:
    int least_ = INT_MAX;
};

void collect(const MeshPoint& point, std::vector<double>& values)
{
    for (const Point2* p : {&point.a, &point.b, &point.c, &point.d}) {
        values.push_back(p->x);
        values.push_back(p->y);
    }
}

Homogeneous homogeneous(const MeshPoint& point, const Units& units)
{
    const Exact ax = units.of(point.a.x);
    const Exact ay = units.of(point.a.y);
    if (!point.crossing) {
        return Homogeneous{ax, ay, 1};
    }
    const Exact abx = units.of(point.b.x) - ax;
    const Exact aby = units.of(point.b.y) - ay;
    const Exact cdx = units.of(point.d.x) - units.of(point.c.x);
    const Exact cdy = units.of(point.d.y) - units.of(point.c.y);
    // a + t (b - a) with t = along / across, on the line through c and d.
    const Exact along = (units.of(point.c.x) - ax) * cdy - (units.of(point.c.y) - ay) * cdx;
    const Exact across = abx * cdy - aby * cdx;
    return Homogeneous{ax * across + along * abx, ay * across + along * aby, across};
}

int sign(const Exact& value)
{
    return value.sign();
}

} // namespace

int orientation(const MeshPoint& p, const MeshPoint& q, const MeshPoint& r)
{
    if (!p.crossing && !q.crossing && !r.crossing) {
        return orientation(p.a, q.a, r.a);
    }
    std::vector<double> values;
    collect(p, values);
    collect(q, values);
    collect(r, values);
    const Units units(values);
    const Homogeneous a = homogeneous(p, units);
    const Homogeneous b = homogeneous(q, units);
    const Homogeneous c = homogeneous(r, units);
    // The determinant of the rows (x, y, w) has the orientation's sign
    // times the signs of the three weights.
    const Exact determinant = a.x * (b.y * c.w - b.w * c.y) - a.y * (b.x * c.w - b.w * c.x) + a.w * (b.x * c.y - b.y * c.x);
    return sign(determinant) * sign(a.w) * sign(b.w) * sign(c.w);
}

Point2 approximate(const MeshPoint& point)
{
    if (!point.crossing) {
        return point.a;
    }
    std::vector<double> values;
    collect(point, values);
    const Units units(values);
    const Homogeneous h = homogeneous(point, units);
    // Each quotient to 64 bits more than a double holds, then converted:
    // near enough for measures of quality.
    const auto quotient = [&](const Exact& numerator) {
        const std::size_t shift = 64 + boost::multiprecision::msb(abs(h.w));
        const Exact scaled = (numerator << shift) / h.w;
        return std::ldexp(static_cast<double>(scaled), -static_cast<int>(shift));
    };
    const int least = units.least();
    return Point2{std::ldexp(quotient(h.x), least), std::ldexp(quotient(h.y), least)};
}
