#include "geometry/vector.h"

#include <cmath>

double degToRad(double degrees)
{
    const double product = degrees * PI;
    return product / 180.0;
}

Vector::Vector() : x(0.0), y(0.0), z(0.0), w(1.0) {}

Vector::Vector(double x, double y, double z) : x(x), y(y), z(z), w(1.0) {}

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

Vector Vector::operator+(const Vector& o) const
{
    return Vector(x + o.x, y + o.y, z + o.z);
}

Vector Vector::operator-(const Vector& o) const
{
    return Vector(x - o.x, y - o.y, z - o.z);
}

bool Vector::operator==(const Vector& o) const
{
    return x == o.x && y == o.y && z == o.z;
}

bool Vector::operator!=(const Vector& o) const
{
    return !(*this == o);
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
    return std::sqrt(lengthSquared());
}

bool Vector::crossNonNegative(const Vector& o) const
{
    const double ccw = x * o.y;
    const double cw = y * o.x;
    return (ccw - cw) >= 0.0;
}
