/*
 * Replays a seed's scatters from one sequence: the discarded ones must still run, because their
 * draws decide where the next scatter starts. Two regenerations make three scatters, and the third
 * stays.
 */
#include "world/world_rules.h"

#include "world/obstacle_area.h"
#include "world/poly.h"
#include "world/random_sequence.h"

void scatterSeededObstacles(GenArray<Poly>& polys, unsigned seed, int halfWidth, int halfHeight, int regenerations)
{
    RandomSequence sequence(seed);
    const RandomDraw draw = [&sequence] { return sequence.draw(); };
    polys.clear();
    scatterObstacles(polys, draw, halfWidth, halfHeight);
    for (int k = 0; k < regenerations; ++k) {
        polys.clear();
        scatterObstacles(polys, draw, halfWidth, halfHeight);
    }
}
