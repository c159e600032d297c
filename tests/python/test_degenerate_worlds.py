"""Random small worlds made to be degenerate: rectangles and triangles with
corners on a coarse lattice, so that they touch, overlap, share sides and
meet corner to corner, and ends on the lattice too (on sides and corners,
often). The library's every answer is held to the exact reference; an end the
reference finds inside the region must be refused (one world in five keeps
its first ends wherever they fall; the others draw again until both are
valid)."""

import random

import pytest

import tamrel
from exact_reference import ExactWorld, cross
from real_worlds import check_against_reference, library_world, needs_engine, rectangle, solid

pytestmark = needs_engine
LATTICE = 6


def random_shape(rng):
    if rng.random() < 0.6:
        x0, x1 = sorted(rng.sample(range(LATTICE + 1), 2))
        y0, y1 = sorted(rng.sample(range(LATTICE + 1), 2))
        return rectangle(x0, y0, x1, y1)
    while True:
        corners = [(rng.randint(0, LATTICE), rng.randint(0, LATTICE)) for _ in range(3)]
        if cross(*corners) != 0:
            return corners if rng.random() < 0.5 else corners[::-1]


def random_end(rng):
    # Half steps reach the middles of the lattice's cells and sides.
    return (rng.randint(-2, 2 * LATTICE + 2) / 2, rng.randint(-2, 2 * LATTICE + 2) / 2)


@pytest.mark.parametrize("seed", range(300))
def test_a_random_degenerate_world_against_the_reference(seed):
    rng = random.Random(seed)
    obstacles = solid(*(random_shape(rng) for _ in range(rng.randint(2, 7))))
    reference = ExactWorld(obstacles)
    start, goal = random_end(rng), random_end(rng)
    while seed % 5 and (reference.in_interior(start) or reference.in_interior(goal)):
        start, goal = random_end(rng), random_end(rng)
    inside = [end for end in (start, goal) if reference.in_interior(end)]
    if inside:
        with pytest.raises(tamrel.InvalidPointError) as refusal:
            library_world(obstacles).shortest_path(start, goal)
        assert refusal.value.obstacle == reference.obstacle_holding(inside[0])
        return
    check_against_reference(obstacles, None, start, goal)
