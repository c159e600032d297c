/*
 * Fills a rectangle with polygons inscribed in circles, column by column from the left. One radius
 * draw sets a column's width and its bottom polygon; a companion of roughly three quarters of that
 * radius or more follows in the same column. The order of the draws is part of the result: adding,
 * dropping or swapping one changes the worlds that seeds give.
 */
#include "world/obstacles.h"

#include "world/poly.h"
#include "world/whole_degrees.h"

namespace {

constexpr int MIN_CORNERS = 3;
constexpr int MAX_CORNERS = 6;
constexpr double SIZE_BAND_LOW = 0.1;
constexpr double SIZE_BAND_HIGH = 0.25;
constexpr double COMPANION_SHRINK = 0.75;
constexpr int FAILURES_TO_GIVE_UP = 3;

// The corners of one polygon span less than 330 + 10 degrees, each at least
// MIN_CORNER_STEP past the previous one.
constexpr int CORNER_SPREAD = 330;
constexpr int MIN_CORNER_STEP = 10;

Vector cornerAt(Vector centre, double radius, int angleDegrees)
{
    const whole_degrees::CosSin turn = cosSinOfDegrees(angleDegrees);
    const double dx = radius * turn.cos;
    const double dy = radius * turn.sin;
    return centre + Vector(dx, dy, 0.0);
}


// crossesSegment rejects by the stored box, so the bounds are computed before the list gets the
// polygon.
void completeAndAdd(GenArray<Poly>& polys, Poly* poly)
{
    poly->computeBounds();
    polys.add(poly);
}

} // namespace

Poly* newObstacle(const RandomDraw& draw)
{
    return new Poly(randRange(draw, MIN_CORNERS, MAX_CORNERS));
}

RadiusBand radiusBand(int minY, int maxY)
{
    const double height = static_cast<double>(maxY - minY);
    return RadiusBand{static_cast<int>(height * SIZE_BAND_LOW), static_cast<int>(height * SIZE_BAND_HIGH)};
}

int randRange(const RandomDraw& draw, int lo, int hi)
{
    return lo + draw() % (hi - lo + 1);
}

void shapePolygon(Poly* poly, Vector centre, double radius, const RandomDraw& draw)
{
    const int n = poly->getCount();
    const int start = draw() % (360 / n);
    int offset = 0;
    int index = 0;
    poly->setVertex(index, cornerAt(centre, radius, start));
    for (int remaining = n; remaining > 1;) {
        --remaining;
        // With n = 3 the largest draws give offsets 174 and 339, with n = 6 they give 75, 147,
        // 217, 282 and 339. The offset before a draw thus stays below CORNER_SPREAD, the divisor
        // is never zero, and the last corner stops short of the first.
        offset = offset + draw() % ((CORNER_SPREAD - offset) / remaining) + MIN_CORNER_STEP;
        ++index;
        poly->setVertex(index, cornerAt(centre, radius, start + offset));
    }
}

void addObstacle(GenArray<Poly>& polys, const RandomDraw& draw, Vector centre, int lo, int hi)
{
    Poly* poly = newObstacle(draw);
    const int radius = randRange(draw, lo, hi);
    shapePolygon(poly, centre, static_cast<double>(radius), draw);
    completeAndAdd(polys, poly);
}

void generateObstacles(GenArray<Poly>& polys, const RandomDraw& draw, int minX, int minY, int maxX, int maxY,
                       int maxCount)
{
    // An upside-down rectangle holds no column; the size band would be empty.
    if (maxY < minY) {
        return;
    }
    const auto [lo, hi] = radiusBand(minY, maxY);
    int x = minX;
    int failures = 0;
    while (polys.getLength() < maxCount && failures < FAILURES_TO_GIVE_UP) {
        const int g = randRange(draw, lo, hi);
        // A radius that does not fit leaves x alone, so the next pass may draw a smaller one that
        // does.
        if (x + 2 * g < maxX) {
            Poly* bottom = newObstacle(draw);
            Vector centre(x + g, minY + g, 0);
            shapePolygon(bottom, centre, static_cast<double>(g), draw);
            completeAndAdd(polys, bottom);
            x = x + 2 * g;
            // The companion stands in the same column, on or above y = 0.
            centre.setY(g);
            // For g = 56 the companion's radius is 42 to 56, so it never outgrows the column's
            // width.
            addObstacle(polys, draw, centre, static_cast<int>(g * COMPANION_SHRINK), g);
            failures = 0;
        } else {
            ++failures;
        }
    }
}
