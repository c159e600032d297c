// Orientation: the filter first, exact integers when it cannot decide.
#include "geometry/orientation.h"

#include <cmath>
#include <limits>

#include <boost/multiprecision/cpp_int.hpp>

namespace {

using Exact = boost::multiprecision::cpp_int;

// Shewchuk's bound for the determinant formed below from rounded
// differences and products: (3 + 16 eps) eps, eps = 2^-53.
constexpr double EPSILON = std::numeric_limits<double>::epsilon() / 2;
constexpr double ERROR_BOUND = (3.0 + 16.0 * EPSILON) * EPSILON;

// Below this, a product may have lost bits to underflow and the bound no
// longer holds: such determinants are worked out exactly.
constexpr double SMALLEST_TRUSTED = 0x1p-900;

// Every finite double is a whole multiple of 2^-1074: its value in those
// units, exactly.
Exact unitsOf(double value)
{
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    // fraction * 2^53 is a whole number of at most 53 bits.
    const auto mantissa = static_cast<long long>(std::ldexp(fraction, 53));
    Exact units = mantissa;
    const int shift = exponent - 53 + 1074;
    if (shift >= 0) {
        units <<= shift;
    } else {
        // Only a subnormal's low bits could fall here, and they are zero.
        units >>= -shift;
    }
    return units;
}

int signOf(const Exact& value)
{
    return value.sign();
}

} // namespace

int exactOrientation(const Point2& a, const Point2& b, const Point2& c)
{
    const Exact ax = unitsOf(a.x);
    const Exact ay = unitsOf(a.y);
    const Exact determinant = (unitsOf(b.x) - ax) * (unitsOf(c.y) - ay) - (unitsOf(b.y) - ay) * (unitsOf(c.x) - ax);
    return signOf(determinant);
}

int orientation(const Point2& a, const Point2& b, const Point2& c)
{
    // det = (b - a) x (c - a), its two products kept apart for the bound.
    const double left = (b.x - a.x) * (c.y - a.y);
    const double right = (b.y - a.y) * (c.x - a.x);
    const double determinant = left - right;
    const double magnitude = std::fabs(left) + std::fabs(right);
    if (std::isfinite(magnitude) && (magnitude == 0.0 || magnitude > SMALLEST_TRUSTED)) {
        const double bound = ERROR_BOUND * magnitude;
        if (determinant > bound) {
            return 1;
        }
        if (-determinant > bound) {
            return -1;
        }
        // Both products exactly zero: every difference they are made of is
        // exact at zero, so the three points are collinear.
        if (magnitude == 0.0 && left == 0.0 && right == 0.0 && (b.x - a.x == 0.0 || c.y - a.y == 0.0)
            && (b.y - a.y == 0.0 || c.x - a.x == 0.0)) {
            return 0;
        }
    }
    return exactOrientation(a, b, c);
}
