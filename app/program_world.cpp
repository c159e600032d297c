/*
 * Binds the world generator to g_polys and to one replaceable source of random numbers. Draws go
 * through drawRandom to the current source, which is the program's own sequence until
 * setRandomSource installs another.
 */
#include "app/program_world.h"

#include "app/globals.h"
#include "world/obstacles.h"
#include "world/random_sequence.h"

namespace {

RandomSequence& ownSequence()
{
    // Constructed at the first use, so a draw is possible even while other globals are still being
    // initialised.
    static RandomSequence sequence;
    return sequence;
}

int drawOwn()
{
    return ownSequence().draw();
}

RandomSource currentSource = drawOwn;

} // namespace

WorldView programWorld()
{
    return WorldView{g_polys, g_start, g_goal};
}

void seedRandom(unsigned seed)
{
    // Reaches only the program's own sequence; a source installed in its place is unaffected.
    ownSequence().seed(seed);
}

int drawRandom()
{
    return currentSource();
}

RandomSource setRandomSource(RandomSource source)
{
    const RandomSource previous = currentSource;
    currentSource = source != nullptr ? source : drawOwn;
    return previous;
}

Poly* newObstacle()
{
    // Passing drawRandom, not currentSource, makes every draw look up the source in use at that
    // moment.
    return newObstacle(drawRandom);
}

int randRange(int lo, int hi)
{
    return randRange(drawRandom, lo, hi);
}

void shapePolygon(Poly* poly, Vector centre, double radius)
{
    shapePolygon(poly, centre, radius, drawRandom);
}

void addObstacle(Vector centre, int lo, int hi)
{
    addObstacle(g_polys, drawRandom, centre, lo, hi);
}

void generateObstacles(int minX, int minY, int maxX, int maxY, int maxCount)
{
    generateObstacles(g_polys, drawRandom, minX, minY, maxX, maxY, maxCount);
}

void clearObstacles()
{
    g_polys.clear();
}

void scatterObstacles(int halfWidth, int halfHeight)
{
    scatterObstacles(g_polys, drawRandom, halfWidth, halfHeight);
}
