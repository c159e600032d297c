// The cosine and sine of a whole number of degrees, as the obstacle
// generator turns its corners. The values are those of the GNU C library's
// cos and sin of degToRad(angle), kept in a table: another maths library
// rounds some of them otherwise in the last bit (the browser's WebAssembly
// does, at 48 of the first 720 angles), and then the same seed made corners
// a last bit apart. With the table every build makes the very same worlds.
#pragma once

namespace whole_degrees {

struct CosSin {
    double cos;
    double sin;
};

// The angles the table holds: 0 to TABLE_SIZE - 1 degrees. The generator's
// corners lie below 460.
constexpr int TABLE_SIZE = 720;
extern const CosSin TABLE[TABLE_SIZE];

} // namespace whole_degrees

// cos and sin of degToRad(degrees): from the table where it holds the angle,
// from the C library otherwise.
whole_degrees::CosSin cosSinOfDegrees(int degrees);
