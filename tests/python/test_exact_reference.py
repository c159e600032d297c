"""The exact reference held to answers worked out by hand, before any test
holds the library to it: lengths of small worlds, segments that are valid or
not and why, the free sectors of a pinch."""

import math

import pytest

from exact_reference import ExactWorld

UNIT = [(0, 0), (1, 0), (1, 1), (0, 1)]


def square(x, y, side=1):
    return [(x, y), (x + side, y), (x + side, y + side), (x, y + side)]


def solid(*outlines):
    return [[outline] for outline in outlines]


# (what, obstacles, boundary, start, goal, length worked by hand)
LENGTHS = [
    ("nothing in the way", [], None, (0, 0), (3, 4), 5.0),
    ("two squares sharing a side, across it", solid(square(0, 0), square(1, 0)), None, (1, -1), (1, 2),
     1 + 2 * math.sqrt(2)),
    ("two squares side by side, along them", solid(square(0, 0), square(1, 0)), None, (-0.5, 0.5), (2.5, 0.5),
     2 + math.sqrt(2)),
    ("a 2 x 1 rectangle, along it", solid([(0, 0), (2, 0), (2, 1), (0, 1)]), None, (-0.5, 0.5), (2.5, 0.5),
     2 + math.sqrt(2)),
    ("a square and the bar across it", solid(square(0, 0, 10), [(-5, 4.9), (15, 4.9), (15, 5.1), (-5, 5.1)]), None,
     (-6, 5.2), (16, 5.2), 10 + 2 * math.sqrt(6 ** 2 + 4.8 ** 2)),
    ("corners meeting: no way through the pinch", solid(square(0, 0), square(1, 1)), None, (0, 2), (2, 0), 4.0),
    ("corners meeting, on one side of the pinch", solid(square(0, 0), square(1, 1)), None, (0, 2), (1, 1),
     math.sqrt(2)),
    ("inside a hole", [[square(0, 0, 10), square(2, 2, 6)]], None, (3, 3), (7, 7), 4 * math.sqrt(2)),
    ("from a hole to outside", [[square(0, 0, 10), square(2, 2, 6)]], None, (3, 3), (11, 11), math.inf),
    ("round an obstacle in a hole", [[square(0, 0, 10), square(2, 2, 6)], [square(4, 4, 2)]], None, (3, 3), (7, 7),
     2 * math.sqrt(10)),
    ("along a boundary's side", [], square(0, 0, 10), (0, 0), (10, 0), 10.0),
    ("round a boundary's reflex corner", [], [(0, 0), (4, 0), (4, 2), (2, 2), (2, 4), (0, 4)], (3, 1), (1, 3),
     2 * math.sqrt(2)),
    ("an L round its inner corner", solid([(0, 0), (3, 0), (3, 1), (1, 1), (1, 3), (0, 3)]), None, (2, 2), (4, -1),
     math.sqrt(2) + math.sqrt(1 + 4)),
    ("into a U and out over its arm", solid([(0, 0), (3, 0), (3, 3), (2, 3), (2, 1), (1, 1), (1, 3), (0, 3)]), None,
     (1.5, 2), (4, 2), math.sqrt(0.25 + 1) + 1 + math.sqrt(2)),
]


@pytest.mark.parametrize("what, obstacles, boundary, start, goal, expected", LENGTHS, ids=[c[0] for c in LENGTHS])
def test_shortest_lengths_worked_by_hand(what, obstacles, boundary, start, goal, expected):
    world = ExactWorld(obstacles, boundary)
    assert world.shortest_length(start, goal) == pytest.approx(expected, rel=1e-12)
    path, length = world.shortest_path(goal, start)
    assert length == pytest.approx(expected, rel=1e-12)
    if path is not None:
        assert path[0] == goal and path[-1] == start and world.path_is_valid(path)
        assert sum(math.dist(a, b) for a, b in zip(path, path[1:])) == pytest.approx(expected, rel=1e-12)


TWO = solid(square(0, 0), square(1, 0))
PINCH = solid(square(0, 0), square(1, 1))
CORNER_ON_SIDE = solid([(0, 0), (2, 0), (2, 1), (0, 1)], [(1, 1), (1.5, 2), (0.5, 2)])

# (what, obstacles, boundary, segment, valid)
SEGMENTS = [
    ("along a shared side", TWO, None, ((1, -1), (1, 2)), False),
    ("along the shared side only", TWO, None, ((1, 0.25), (1, 0.75)), False),
    ("along an outer side", TWO, None, ((0, 1), (2, 1)), True),
    ("along the top and beyond", TWO, None, ((-1, 1), (3, 1)), True),
    ("through a square", TWO, None, ((0.5, -1), (0.5, 2)), False),
    ("touching a corner", solid(UNIT), None, ((0, 2), (2, 0)), True),
    ("along a diagonal", solid(UNIT), None, ((0, 0), (1, 1)), False),
    ("through the pinch", PINCH, None, ((0, 2), (2, 0)), False),
    ("along a diagonal through the pinch", PINCH, None, ((0, 0), (2, 2)), False),
    ("from the pinch into a free side", PINCH, None, ((1, 1), (0, 2)), True),
    ("along a side past the pinch", PINCH, None, ((1, 0), (1, 2)), False),
    ("up to the pinch along a side", PINCH, None, ((1, 0), (1, 1)), True),
    ("along the side a corner stands on", CORNER_ON_SIDE, None, ((0, 1), (2, 1)), False),
    ("to the corner on the side", CORNER_ON_SIDE, None, ((0, 1), (1, 1)), True),
    ("between the corner's two sides", CORNER_ON_SIDE, None, ((1, 1), (1, 3)), False),
    ("inside a hole", [[square(0, 0, 10), square(2, 2, 6)]], None, ((2, 2), (8, 8)), True),
    ("out of a hole", [[square(0, 0, 10), square(2, 2, 6)]], None, ((3, 3), (3, 11)), False),
    ("along a boundary", [], square(0, 0, 4), ((0, 0), (0, 4)), True),
    ("out of a boundary", [], square(0, 0, 4), ((1, 1), (5, 1)), False),
    ("a boundary's side shared with an obstacle", solid(square(0, 0)), square(0, 0, 4), ((0, 0), (0, 2)), False),
    ("a gap of zero between two squares", solid(square(0, 0), square(1, 0)), None, ((1, 0), (1, 1)), False),
    ("a gap of one ulp", solid(square(0, 0), [(math.nextafter(1, 2), 0), (2, 0), (2, 1), (math.nextafter(1, 2), 1)]),
     None, ((1, 0), (1, 1)), True),
]


@pytest.mark.parametrize("what, obstacles, boundary, segment, valid", SEGMENTS, ids=[c[0] for c in SEGMENTS])
def test_segments_worked_by_hand(what, obstacles, boundary, segment, valid):
    world = ExactWorld(obstacles, boundary)
    assert world.segment_is_valid(*segment) is valid
    assert world.segment_is_valid(*reversed(segment)) is valid


# (what, obstacles, path, valid)
PATHS = [
    ("round a square's corner", solid(UNIT), [(-1, 0.5), (0, 1), (2, 1)], True),
    ("bending into the square at its corner", solid(UNIT), [(-1, 1), (1, 1), (1, -1)], True),
    ("bending across the pinch", PINCH, [(0, 2), (1, 1), (2, 0)], False),
    ("in and out on one side of the pinch", PINCH, [(0, 2), (1, 1), (0, 1.5)], True),
    ("along two sides of one corner", solid(UNIT), [(0, 2), (0, 1), (2, 1)], True),
]


@pytest.mark.parametrize("what, obstacles, path, valid", PATHS, ids=[c[0] for c in PATHS])
def test_paths_worked_by_hand(what, obstacles, path, valid):
    assert ExactWorld(obstacles).path_is_valid(path) is valid


def test_a_pinch_has_two_free_sectors_and_a_side_one():
    world = ExactWorld(PINCH)
    assert world.wedges((1, 1)).sector_count() == 2
    assert world.wedges((0, 1)).sector_count() == 1
    assert ExactWorld(CORNER_ON_SIDE).wedges((1, 1)).sector_count() == 2


@pytest.mark.parametrize("point, inside", [((0.5, 0.5), True), ((1, 0.5), True), ((1, 1), False), ((0, 0.5), False),
                                           ((2, 2), False), ((5, 5), False)])
def test_what_lies_inside_the_region(point, inside):
    assert ExactWorld(TWO).in_interior(point) is inside


def test_ends_inside_are_refused():
    with pytest.raises(ValueError):
        ExactWorld(TWO).shortest_length((0.5, 0.5), (3, 3))
