// The generator's table of cosines and sines is the C library's own on the
// machines the suite runs on (Debian's glibc), to the last bit: the worlds
// it makes are the ones the C library's cos and sin made.
#include "world/whole_degrees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "geometry/vector.h"

namespace {

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(WholeDegrees, TheTableIsTheCLibrarysCosineAndSine)
{
    for (int degrees = -720; degrees < 2 * whole_degrees::TABLE_SIZE; ++degrees) {
        const double theta = degToRad(degrees);
        const whole_degrees::CosSin turn = cosSinOfDegrees(degrees);
        EXPECT_TRUE(sameBits(turn.cos, std::cos(theta))) << "cos of " << degrees << " degrees";
        EXPECT_TRUE(sameBits(turn.sin, std::sin(theta))) << "sin of " << degrees << " degrees";
    }
}

} // namespace
