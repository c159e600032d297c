/*
 * Converts angles and measures vectors; 90 degrees becomes 282.74333886 / 180, about 1.570796327.
 */
#include "geometry/vector.h"

#include <cmath>

double degToRad(double degrees)
{
    const double product = degrees * PI;
    return product / 180.0;
}

Vector::~Vector() = default;

double Vector::setX(double v)
{
    x = v;
    return v;
}

double Vector::setY(double v)
{
    y = v;
    return v;
}

double Vector::lengthSquared() const
{
    const double xx = x * x;
    const double yy = y * y;
    const double zz = z * z;
    return (xx + yy) + zz;
}

double Vector::length() const
{
    // (3, 4, 0) has squared length 25 and length 5.
    return std::sqrt(lengthSquared());
}

