"""Random small worlds made to be degenerate: rectangles and triangles with
corners on a coarse lattice, so that they touch, overlap, share sides and
meet corner to corner, in one world of three a rectangle with a rectangular
hole and in one of four a boundary; ends on the lattice too (on sides and
corners, often). The library's every answer is held to the exact reference; an end the
reference finds inside the region must be refused (one world in five keeps
its first ends wherever they fall; the others draw theirs from the valid
ones)."""

import random

import pytest

import tamrel
from exact_reference import ExactWorld, cross
from real_worlds import check_against_reference, library_world, rectangle, solid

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


def random_holed(rng):
    """A rectangle of 3 to 6 cells a side with a hole strictly inside it."""
    x0, y0 = rng.randint(0, LATTICE - 3), rng.randint(0, LATTICE - 3)
    x1, y1 = rng.randint(x0 + 3, LATTICE), rng.randint(y0 + 3, LATTICE)
    hx0, hy0 = rng.randint(x0 + 1, x1 - 2), rng.randint(y0 + 1, y1 - 2)
    hx1, hy1 = rng.randint(hx0 + 1, x1 - 1), rng.randint(hy0 + 1, y1 - 1)
    return [rectangle(x0, y0, x1, y1), rectangle(hx0, hy0, hx1, hy1)[::-1]]


# Half steps reach the middles of the lattice's cells and sides.
ENDS = [(x / 2, y / 2) for x in range(-2, 2 * LATTICE + 3) for y in range(-2, 2 * LATTICE + 3)]


def random_end(rng):
    return rng.choice(ENDS)


def valid_end(rng, reference):
    """A random end outside the region's interior (any end if there is none)."""
    for _ in range(20):
        end = random_end(rng)
        if not reference.in_interior(end):
            return end
    return rng.choice([end for end in ENDS if not reference.in_interior(end)] or ENDS)


@pytest.mark.parametrize("seed", range(300))
def test_a_random_degenerate_world_against_the_reference(seed):
    rng = random.Random(seed)
    obstacles = solid(*(random_shape(rng) for _ in range(rng.randint(2, 7))))
    if seed % 3 == 0:
        obstacles.insert(rng.randint(0, len(obstacles)), random_holed(rng))
    boundary = None
    if seed % 4 == 0:
        low, high = rng.randint(-1, 1), rng.randint(LATTICE - 1, LATTICE + 1)
        boundary = rectangle(low, low, high, high)
    reference = ExactWorld(obstacles, boundary)
    start, goal = random_end(rng), random_end(rng)
    if seed % 5:
        start, goal = valid_end(rng, reference), valid_end(rng, reference)
    inside = [end for end in (start, goal) if reference.in_interior(end)]
    if inside:
        with pytest.raises(tamrel.InvalidPointError) as refusal:
            library_world(obstacles, boundary).shortest_path(start, goal)
        holder = reference.obstacle_holding(inside[0])
        # Outside the boundary and in an obstacle too, either may be named.
        if holder is None or boundary is None or not ExactWorld([], boundary).in_interior(inside[0]):
            assert refusal.value.obstacle == holder
        return
    check_against_reference(obstacles, boundary, start, goal)
