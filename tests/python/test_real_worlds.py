"""The library's shortest path on the worlds people bring: obstacles that
share sides, meet at corners, overlap, nest and hold holes, non-convex shapes,
a boundary, gaps of zero and of one ulp, far and tiny coordinates. Each answer
is held to the exact reference; scaled and translated worlds to the bit."""

import math
import random

import numpy as np
import pytest

import tamrel
from exact_reference import ExactWorld
from real_worlds import as_array, check_against_reference, library_world, rectangle, solid, square

AFTER_ONE = math.nextafter(1.0, 2.0)
L_SHAPE = [(0, 0), (3, 0), (3, 1), (1, 1), (1, 3), (0, 3)]
U_SHAPE = [(0, 0), (3, 0), (3, 3), (2, 3), (2, 1), (1, 1), (1, 3), (0, 3)]
C_SHAPE = [(0, 0), (10, 0), (10, 10), (0, 10), (0, 7), (7, 7), (7, 3), (0, 3)]
COMB = [(0, 0), (7, 0), (7, 3), (6, 3), (6, 1), (5, 1), (5, 3), (4, 3), (4, 1), (3, 1), (3, 3), (2, 3), (2, 1),
        (1, 1), (1, 3), (0, 3)]
STAR = [(round((4 if k % 2 == 0 else 1.5) * math.cos(math.pi * k / 5), 9),
         round((4 if k % 2 == 0 else 1.5) * math.sin(math.pi * k / 5), 9)) for k in range(10)]
SIDES_WITH_MIDDLES = [(0, 0), (1, 0), (2, 0), (2, 1), (2, 2), (1, 2), (0, 2), (0, 1)]
RING = [square(0, 0, 10), square(2, 2, 6)]
TOUCHING_SIDE = solid(rectangle(0, 0, 2, 1), [(1, 1), (1.5, 2), (0.5, 2)])
LON, LAT = 13.4, 52.5

# (what, obstacles as rings, boundary, start, goal)
WORLDS = [
    # The issue's own examples.
    ("two squares sharing a side", solid(square(0, 0), square(1, 0)), None, (1, -1), (1, 2)),
    ("a square and the bar across it", solid(square(0, 0, 10), rectangle(-5, 4.9, 15, 5.1)), None, (-6, 5.2),
     (16, 5.2)),
    ("two squares side by side", solid(square(0, 0), square(1, 0)), None, (-0.5, 0.5), (2.5, 0.5)),
    ("a 2 x 1 rectangle", solid(rectangle(0, 0, 2, 1)), None, (-0.5, 0.5), (2.5, 0.5)),
    ("a wall 3,000,000 tall", solid(rectangle(0, -1.5e6, 1, 1.5e6)), None, (-10, 0), (11, 0)),
    ("a unit square at 1e8", solid(square(1e8, 1e8)), None, (1e8 - 1, 1e8 + 0.5), (1e8 + 2, 1e8 + 0.5)),
    # Shared sides, overlaps, nesting.
    ("three squares in a row, across the middle", solid(square(0, 0), square(1, 0), square(2, 0)), None,
     (1.5, -1), (1.5, 2)),
    ("part of a side shared", solid(rectangle(0, 0, 2, 1), rectangle(1, 1, 3, 2)), None, (0, 2), (3, 0)),
    ("along a partly shared side", solid(rectangle(0, 0, 2, 1), rectangle(1, 1, 3, 2)), None, (0, 1), (3, 1)),
    ("overlapping squares", solid(square(0, 0, 2), square(1, 1, 2)), None, (0, 3), (3, 0)),
    ("overlapping squares, corner to corner", solid(square(0, 0, 2), square(1, 1, 2)), None, (-1, -1), (4, 4)),
    ("a cross of two bars", solid(rectangle(-3, -1, 3, 1), rectangle(-1, -3, 1, 3)), None, (-3, 3), (3, -3)),
    ("a square inside a square", solid(square(0, 0, 10), square(2, 2, 3)), None, (-1, 5), (11, 5)),
    ("the same square twice", solid(square(0, 0), square(0, 0)), None, (-1, 0.5), (2, 0.5)),
    # Corners meeting, a corner on a side.
    ("through a pinch", solid(square(0, 0), square(1, 1)), None, (0, 2), (2, 0)),
    ("to a pinch", solid(square(0, 0), square(1, 1)), None, (0, 2), (1, 1)),
    ("from a pinch", solid(square(0, 0), square(1, 1)), None, (1, 1), (2, 0)),
    ("out of the notch of three squares", solid(square(0, 0), square(1, 1), square(2, 0)), None, (1.5, 0.2),
     (1.5, 3)),
    ("across a corner standing on a side", TOUCHING_SIDE, None, (0.2, 1.1), (1.8, 1.1)),
    ("along the side a corner stands on", TOUCHING_SIDE, None, (0, 1), (2, 1)),
    ("past a diamond touching a square", solid(square(0, 0, 2), [(2, 1), (3, 0), (4, 1), (3, 2)]), None,
     (2.2, 0), (2.2, 2)),
    # Holes.
    ("inside a hole", [RING], None, (3, 3), (7, 7)),
    ("from a hole to outside", [RING], None, (3, 3), (11, 11)),
    ("from a hole's corner along its side", [RING], None, (2, 2), (8, 2)),
    ("round an obstacle in a hole", [RING, [square(4, 4, 2)]], None, (3, 3), (7, 7)),
    ("a hole filled by another obstacle", [RING, [square(2, 2, 6)]], None, (-1, 5), (11, 5)),
    ("between two holes", [[rectangle(0, 0, 10, 4), square(1, 1, 2), square(6, 1, 2)]], None, (2, 2), (7, 2)),
    ("into the mouth of a C", solid(C_SHAPE), None, (3, 5), (12, 5)),
    # Shapes that are not convex.
    ("round an L's outer corners", solid(L_SHAPE), None, (2, 2), (4, -1)),
    ("from an L's inner corner", solid(L_SHAPE), None, (1, 1), (-1, -1)),
    ("out of a U over its arm", solid(U_SHAPE), None, (1.5, 2), (4, 2)),
    ("out of a U under it", solid(U_SHAPE), None, (1.5, 2), (1.5, -1)),
    ("across a star", solid(STAR), None, (-5, 0.1), (5, -0.1)),
    ("between a star's arms", solid(STAR), None, (2.0, 1.5), (-2.5, 0)),
    ("from one tooth of a comb to another", solid(COMB), None, (1.5, 2.5), (5.5, 2.5)),
    # Collinear corners.
    ("round a square with corners mid-side", solid(SIDES_WITH_MIDDLES), None, (-1, -1), (3, 3)),
    ("along a side through its middle corner", solid(SIDES_WITH_MIDDLES), None, (-1, 0), (3, 0)),
    ("along the tops of squares in a line", solid(square(0, 0), square(2, 0), square(4, 0)), None, (-1, 1), (6, 1)),
    # A boundary.
    ("along a boundary, over a wall standing on it", solid(rectangle(4, 0, 6, 8)), square(0, 0, 10), (0, 0),
     (10, 0)),
    ("corner to corner of an L-shaped boundary", [], [(0, 0), (4, 0), (4, 2), (2, 2), (2, 4), (0, 4)], (4, 0),
     (0, 4)),
    ("along a boundary a corner touches", solid([(5, 10), (3, 6), (7, 6)]), square(0, 0, 10), (0, 10), (10, 10)),
    ("a boundary and a hole", [RING], rectangle(-2, -2, 12, 12), (-2, -2), (12, 12)),
    # Gaps of zero and of one ulp.
    ("a gap of zero", solid(rectangle(0, 0, 1, 10), rectangle(1, 0, 2, 10)), None, (1, -1), (1, 11)),
    ("a gap of one ulp", solid(rectangle(0, 0, 1, 10), rectangle(AFTER_ONE, 0, 2, 10)), None, (1, -1), (1, 11)),
    ("into a gap of one ulp", solid(rectangle(0, 0, 1, 10), rectangle(AFTER_ONE, 0, 2, 10)), None, (1, 5),
     (1, 11)),
    # Far and tiny coordinates.
    ("a vertical wall at 1e6", solid(rectangle(1e6, 0, 1e6 + 1, 1e6)), None, (1e6 - 5, 5e5), (1e6 + 6, 5e5)),
    ("a horizontal wall at 1e6", solid(rectangle(0, 1e6, 1e6, 1e6 + 1)), None, (5e5, 1e6 - 5), (5e5, 1e6 + 6)),
    ("a vertical wall at 1e9", solid(rectangle(1e9, 0, 1e9 + 1, 1e9)), None, (1e9 - 5, 5e8), (1e9 + 6, 5e8 + 1)),
    ("a horizontal wall at 1e9", solid(rectangle(0, 1e9, 1e9, 1e9 + 1)), None, (5e8, 1e9 - 5), (5e8 + 1, 1e9 + 6)),
    ("two squares sharing a side, 1e-6 across", solid(rectangle(0, 0, 1e-6, 1e-6), rectangle(1e-6, 0, 2e-6, 1e-6)),
     None, (1e-6, -1e-6), (1e-6, 2e-6)),
    ("a gap of zero at 1e-6", solid(rectangle(3e-6, 0, 4e-6, 1e-5), rectangle(4e-6, 0, 5e-6, 1e-5)), None,
     (4e-6, -1e-6), (4e-6, 1.1e-5)),
    ("a longitude-latitude box", solid(rectangle(LON + 0.001, LAT + 0.001, LON + 0.004, LAT + 0.002),
                                       rectangle(LON + 0.004, LAT + 0.001, LON + 0.005, LAT + 0.008)), None,
     (LON, LAT), (LON + 0.01, LAT + 0.01)),
    ("across a longitude-latitude box", solid(rectangle(LON + 0.001, LAT + 0.001, LON + 0.004, LAT + 0.002),
                                              rectangle(LON + 0.004, LAT + 0.001, LON + 0.005, LAT + 0.008)), None,
     (LON + 0.0025, LAT + 0.0005), (LON + 0.0045, LAT + 0.009)),
]


@pytest.mark.parametrize("what, obstacles, boundary, start, goal", WORLDS, ids=[w[0] for w in WORLDS])
def test_the_shortest_path_is_the_references(what, obstacles, boundary, start, goal):
    check_against_reference(obstacles, boundary, start, goal)
    check_against_reference(obstacles, boundary, goal, start)


def test_the_issue_examples_have_their_worked_lengths():
    # Worked by hand, not by the reference: the reference's own tests hold
    # it to these too.
    cases = [
        (solid(square(0, 0), square(1, 0)), (1, -1), (1, 2), 1 + 2 * math.sqrt(2)),
        (solid(square(0, 0), square(1, 0)), (-0.5, 0.5), (2.5, 0.5), 2 + math.sqrt(2)),
        (solid(square(0, 0, 10), rectangle(-5, 4.9, 15, 5.1)), (-6, 5.2), (16, 5.2),
         10 + 2 * math.sqrt(6 ** 2 + 4.8 ** 2)),
        (solid(rectangle(0, -1.5e6, 1, 1.5e6)), (-10, 0), (11, 0), 1 + 2 * math.hypot(10, 1.5e6)),
    ]
    for obstacles, start, goal, length in cases:
        assert library_world(obstacles).shortest_path(start, goal)[1] == pytest.approx(length, rel=1e-12)


def city_block(x, y, unit):
    """Buildings as people draw them, in real coordinates: rows of houses
    sharing walls, a courtyard block with its yard as a hole, an L-shaped
    hall touching a house at a corner, within a box of 10 units."""
    def at(points):
        return [(x + px * unit, y + py * unit) for px, py in points]

    return [
        [at(rectangle(1, 1, 2, 2))], [at(rectangle(2, 1, 3, 2))], [at(rectangle(3, 1, 4, 2.5))],
        [at(rectangle(5, 1, 9, 4)), at(rectangle(6, 2, 8, 3))],
        [at([(1, 5), (4, 5), (4, 6), (2, 6), (2, 8), (1, 8)])],
        [at(rectangle(4, 6, 5, 7))],
        [at([(6, 6), (8, 6), (7, 8.5)])],
    ]


# (what, the block's corner, its unit)
CITIES = [
    ("longitude and latitude, 0.001 degree", (LON, LAT), 0.001),
    ("micrometres, near 1e-6", (3e-6, -2e-6), 1e-6),
    ("projected metres, near 1e6", (691_234.5, 5_334_567.25), 7.5),
    ("far out, near 1e9", (1e9, -1e9), 3.0),
]


@pytest.mark.parametrize("what, corner, unit", CITIES, ids=[c[0] for c in CITIES])
def test_many_queries_in_real_coordinates(what, corner, unit):
    obstacles = city_block(*corner, unit)
    reference = ExactWorld(obstacles)
    rng = random.Random(what)
    checked = 0
    while checked < 12:
        start, goal = [(corner[0] + rng.randint(0, 20) / 2 * unit, corner[1] + rng.randint(0, 20) / 2 * unit)
                       for _ in range(2)]
        if reference.in_interior(start) or reference.in_interior(goal):
            continue
        check_against_reference(obstacles, None, start, goal)
        checked += 1


# Worlds of whole numbers, and how far each is scaled (a power of two) and
# moved (an offset every coordinate keeps exact).
SCALINGS = [
    ("two squares sharing a side", solid(square(0, 0), square(1, 0)), (1, -1), (1, 2), 2 ** -20, 0.0),
    ("two squares sharing a side, moved", solid(square(0, 0), square(1, 0)), (1, -1), (1, 2), 1.0, 2.0 ** 30),
    ("a pinch, far and large", solid(square(0, 0), square(1, 1)), (0, 2), (2, 0), 2 ** 40, -(2.0 ** 52)),
    ("a comb, small and moved", solid(COMB), (1.5, 2.5), (5.5, 2.5), 2 ** -30, 0.75),
    ("a ring and an obstacle in its hole", [RING, [square(4, 4, 2)]], (3, 3), (7, 7), 2 ** 9, 3 * 2.0 ** 20),
    ("an L", solid(L_SHAPE), (2, 2), (4, -1), 2 ** 60, 2.0 ** 70),
]


@pytest.mark.parametrize("what, obstacles, start, goal, scale, offset", SCALINGS, ids=[s[0] for s in SCALINGS])
def test_a_scaled_and_moved_world_gives_the_same_path_to_the_bit(what, obstacles, start, goal, scale, offset):
    def moved(point):
        return (point[0] * scale + offset, point[1] * scale + offset)

    path, _ = library_world(obstacles).shortest_path(start, goal)
    assert path is not None
    other = [[[moved(p) for p in ring] for ring in rings] for rings in obstacles]
    moved_path, _ = library_world(other).shortest_path(moved(start), moved(goal))
    assert moved_path is not None
    assert np.array_equal(moved_path, as_array([moved(p) for p in path.tolist()]))


# (what, obstacles, boundary, end inside the blocked region)
INSIDE = [
    ("inside a square", solid(square(0, 0)), None, (0.5, 0.5)),
    ("on a side two squares share", solid(square(0, 0), square(1, 0)), None, (1, 0.5)),
    ("where two squares overlap", solid(square(0, 0, 2), square(1, 1, 2)), None, (1.5, 1.5)),
    ("in the second of two", solid(square(0, 0), square(5, 5)), None, (5.5, 5.5)),
    ("in an obstacle standing in a hole", [RING, [square(4, 4, 2)]], None, (5, 5)),
    ("on the side of a filled hole", [RING, [square(2, 2, 6)]], None, (2, 5)),
    ("outside the boundary", [], square(0, 0, 10), (11, 5)),
    ("in an arm of a star", solid(STAR), None, (3, 0)),
]


@pytest.mark.parametrize("what, obstacles, boundary, point", INSIDE, ids=[c[0] for c in INSIDE])
def test_an_end_inside_the_blocked_region_is_refused_naming_what_holds_it(what, obstacles, boundary, point):
    reference = ExactWorld(obstacles, boundary)
    assert reference.in_interior(point)
    world = library_world(obstacles, boundary)
    other = next(end for end in ((-3, -3), (0.5, 9.5)) if reference.is_valid_end(end))
    for ends, which in (((point, other), "start"), ((other, point), "goal")):
        with pytest.raises(tamrel.InvalidPointError) as refusal:
            world.shortest_path(*ends)
        assert refusal.value.which == which
        assert refusal.value.obstacle == reference.obstacle_holding(point)
    assert world.obstacle_at(point) == reference.obstacle_holding(point)


# (what, obstacles, point on the region's boundary or outside it)
ON_THE_EDGE = [
    ("a square's corner", solid(square(0, 0)), (1, 1)),
    ("a square's side", solid(square(0, 0)), (0.5, 0)),
    ("a pinch", solid(square(0, 0), square(1, 1)), (1, 1)),
    ("the side of a hole", [RING], (2, 5)),
    ("inside a hole", [RING], (5, 5)),
    ("an L's inner corner", solid(L_SHAPE), (1, 1)),
]


@pytest.mark.parametrize("what, obstacles, point", ON_THE_EDGE, ids=[c[0] for c in ON_THE_EDGE])
def test_an_end_on_the_region_is_taken_and_is_its_own_nearest_free_point(what, obstacles, point):
    world = library_world(obstacles)
    reference = ExactWorld(obstacles)
    assert world.obstacle_at(point) == reference.obstacle_holding(point)
    assert tuple(world.nearest_free_point(point)) == tuple(map(float, point))
    check_against_reference(obstacles, None, point, (-2.5, -3))


# (what, obstacles, point inside, distance to the nearest free point)
NEAREST = [
    ("a square, near its bottom", solid(square(0, 0)), (0.5, 0.25), 0.25),
    ("two squares, near their shared side", solid(square(0, 0), square(1, 0)), (0.9, 0.5), 0.5),
    ("an obstacle in a hole", [RING, [square(4, 4, 2)]], (4.5, 5), 0.5),
    ("a ring, near its hole", [RING], (1.5, 5), 0.5),
]


@pytest.mark.parametrize("what, obstacles, point, distance", NEAREST, ids=[c[0] for c in NEAREST])
def test_the_nearest_free_point_is_a_valid_end_as_near_as_worked(what, obstacles, point, distance):
    nearest = tuple(library_world(obstacles).nearest_free_point(point))
    assert ExactWorld(obstacles).is_valid_end(nearest)
    assert math.dist(nearest, point) == pytest.approx(distance, rel=1e-12)
