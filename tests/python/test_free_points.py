"""The obstacle that holds a point and the free point nearest to one, held
to what the obstacles' own corners say: a point within a square's sides or
on them is in it, and the nearest free point stands at the distance to the
nearest side."""

import math

import pytest

import tamrel

SQUARE = [(0, 0), (10, 0), (10, 10), (0, 10)]
TRIANGLE = [(20, 0), (30, 0), (25, 8)]
WORLD = tamrel.World([SQUARE, TRIANGLE])


@pytest.mark.parametrize("point, expected", [
    ((5, 5), 0), ((0, 0), 0), ((10, 3), 0), ((25, 4), 1), ((20, 0), 1),
    ((-1, 5), None), ((15, 5), None), ((25, 8.5), None), ((1e300, -1e300), None),
])
def test_the_obstacle_at_a_point(point, expected):
    assert WORLD.obstacle_at(point) == expected


@pytest.mark.parametrize("point, distance", [((2, 5), 2), ((5, 9), 1), ((9.5, 9.75), 0.25), ((25, 1), 1)])
def test_the_nearest_free_point_leaves_the_obstacle_by_its_nearest_side(point, distance):
    free = WORLD.nearest_free_point(point)
    # On the obstacle's side: a point a path may start from, and no nearer.
    assert math.dist(free, point) == pytest.approx(distance, rel=1e-9)
    path, length = WORLD.shortest_path(free, (-20, -20))
    assert path is not None and math.isfinite(length)


@pytest.mark.parametrize("point", [(-3, 4), (15, 5), (25, 9)])
def test_a_free_point_is_its_own_nearest(point):
    assert WORLD.nearest_free_point(point) == point


def test_a_point_of_strings_is_refused_by_name():
    with pytest.raises(TypeError, match=r"the point must be a point \(x, y\) of two numbers, not tuple of strings"):
        WORLD.obstacle_at(("1", "2"))
