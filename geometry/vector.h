// The point-and-direction type of the system, with the angle constant.
#pragma once

// Ten digits, not the full-precision value: every angle of the system goes
// through this constant, so worlds come out the same wherever they are made.
constexpr double PI = 3.141592654;

// Whole degrees counter-clockwise to radians: the product is formed first,
// then divided.
double degToRad(double degrees);

// A homogeneous 3-D value. The system works in the plane with x and y, keeps
// z at 0 in every point it makes and carries the weight w = 1 unread.
class Vector {
public:
    Vector() : x(0.0), y(0.0), z(0.0), w(1.0) {}
    Vector(double x, double y, double z) : x(x), y(y), z(z), w(1.0) {}
    Vector(const Vector& other) = default;
    Vector& operator=(const Vector& other) = default;
    virtual ~Vector();

    double getX() const { return x; }
    double getY() const { return y; }
    double setX(double v);
    double setY(double v);

    // Built by the three-argument constructor, so the result's w is 1.
    Vector operator+(const Vector& o) const { return Vector(x + o.x, y + o.y, z + o.z); }
    Vector operator-(const Vector& o) const { return Vector(x - o.x, y - o.y, z - o.z); }

    // Exact comparison of x, y and z, with no tolerance; w is not compared.
    bool operator==(const Vector& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vector& o) const { return !(*this == o); }

    double lengthSquared() const;
    double length() const;

    // True when (x * o.y) - (y * o.x) >= 0: o points counter-clockwise of this
    // vector or is collinear with it. A NaN difference gives false.
    bool crossNonNegative(const Vector& o) const
    {
        const double ccw = x * o.y;
        const double cw = y * o.x;
        return (ccw - cw) >= 0.0;
    }

private:
    double x;
    double y;
    double z;
    // Kept as the system has it, though nothing reads it.
    [[maybe_unused]] double w;
};
