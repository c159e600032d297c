/*
 * Looks up angles from 0 to 719 degrees in the table and computes the others.
 */
#include "world/whole_degrees.h"

#include <cmath>

#include "geometry/vector.h"

whole_degrees::CosSin cosSinOfDegrees(int degrees)
{
    if (degrees >= 0 && degrees < whole_degrees::TABLE_SIZE) {
        return whole_degrees::TABLE[degrees];
    }
    const double theta = degToRad(degrees);
    return whole_degrees::CosSin{std::cos(theta), std::sin(theta)};
}
