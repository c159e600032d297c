// The geometry on arbitrary doubles, NaN and infinities included: segment
// crossings, and the inside and crossing tests of a polygon whose corners
// need not even be convex. Nothing may crash or reach undefined behaviour.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "geometry/intersection.h"
#include "world/poly.h"

namespace {

class Doubles {
public:
    Doubles(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    double next()
    {
        double value = 0;
        if (position + sizeof value <= size) {
            std::memcpy(&value, data + position, sizeof value);
            position += sizeof value;
        }
        return value;
    }
    Vector point() { return Vector(next(), next(), 0); }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const int corners = 3 + data[0] % 6;
    Doubles numbers(data + 1, size - 1);
    const Vector a1 = numbers.point();
    const Vector a2 = numbers.point();
    const Vector b1 = numbers.point();
    const Vector b2 = numbers.point();
    Vector crossing;
    const bool crosses = segmentsIntersect(a1, a2, b1, b2, crossing);
    // A reported crossing is a finite point.
    if (crosses && !(std::isfinite(crossing.getX()) && std::isfinite(crossing.getY()))) {
        std::abort();
    }
    Poly poly(corners);
    for (int i = 0; i < corners; ++i) {
        poly.setVertex(i, numbers.point());
    }
    poly.computeBounds();
    volatile bool inside = poly.contains(a1);
    volatile bool crossed = poly.crossesSegment(a1, b2);
    // A segment between two corners of the polygon itself.
    volatile bool between = poly.crossesSegment(poly.getVertex(0), poly.getVertex(corners / 2));
    (void)inside;
    (void)crossed;
    (void)between;
    return 0;
}
