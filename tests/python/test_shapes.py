"""Obstacles straight into World() in every shape a Python user has them:
Shapely's geometries (Debian's 1.8), any object with __geo_interface__,
GeoJSON dicts of every type, plain sequences mixed with them, and numbers of
every real kind; holes and a boundary where the build takes them."""

import decimal
import math
from fractions import Fraction

import numpy as np
import pytest

import tamrel

shapely_geometry = pytest.importorskip("shapely.geometry")

SQUARE = [[0.0, 0.0], [10.0, 0.0], [10.0, 10.0], [0.0, 10.0]]
TRIANGLE = [[20.0, 0.0], [30.0, 0.0], [25.0, 8.0]]
# Corners no decimal rounds to, to see every bit come through.
HEXAGON = [[40 + 7 * math.cos(k * math.pi / 3 + 0.1), 3 + 7 * math.sin(k * math.pi / 3 + 0.1)] for k in range(6)]
HOLE = [[2.0, 2.0], [4.0, 2.0], [4.0, 4.0], [2.0, 4.0]]
TAKES_HOLES = hasattr(tamrel._tamrel.World, "holes")


def ring(corners):
    return [list(corner) for corner in corners] + [list(corners[0])]


def polygon(corners, *holes):
    return {"type": "Polygon", "coordinates": [ring(corners), *map(ring, holes)]}


class Geometry:
    """Speaks __geo_interface__, as GeoPandas' and other libraries' shapes do."""

    def __init__(self, mapping):
        self.__geo_interface__ = mapping


def corners_of(world):
    return [polygon.tolist() for polygon in world.obstacles]


SHAPES = [
    ("a Shapely polygon in a list", lambda: [shapely_geometry.Polygon(SQUARE)], [SQUARE]),
    ("a Shapely polygon alone", lambda: shapely_geometry.Polygon(SQUARE), [SQUARE]),
    ("Shapely polygons, clockwise", lambda: [shapely_geometry.Polygon(TRIANGLE[::-1]),
                                             shapely_geometry.Polygon(HEXAGON)], [TRIANGLE, HEXAGON]),
    ("a Shapely multipolygon", lambda: shapely_geometry.MultiPolygon(
        [shapely_geometry.Polygon(SQUARE), shapely_geometry.Polygon(TRIANGLE)]), [SQUARE, TRIANGLE]),
    ("a Shapely collection", lambda: shapely_geometry.GeometryCollection(
        [shapely_geometry.Polygon(HEXAGON), shapely_geometry.Polygon(SQUARE)]), [HEXAGON, SQUARE]),
    ("Shapely polygons with heights", lambda: [shapely_geometry.Polygon([(x, y, 5.0) for x, y in SQUARE])],
     [SQUARE]),
    ("an object with __geo_interface__", lambda: [Geometry(polygon(TRIANGLE))], [TRIANGLE]),
    ("a GeoJSON polygon", lambda: polygon(SQUARE), [SQUARE]),
    ("a GeoJSON multipolygon", lambda: {"type": "MultiPolygon", "coordinates": [
        [ring(SQUARE)], [ring(HEXAGON)]]}, [SQUARE, HEXAGON]),
    ("a GeoJSON feature", lambda: {"type": "Feature", "properties": {}, "geometry": polygon(TRIANGLE)},
     [TRIANGLE]),
    ("a feature without geometry is none", lambda: {"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": None, "geometry": None},
        {"type": "Feature", "properties": None, "geometry": polygon(SQUARE)}]}, [SQUARE]),
    ("a GeoJSON geometry collection", lambda: {"type": "GeometryCollection", "geometries": [
        polygon(TRIANGLE), {"type": "MultiPolygon", "coordinates": [[ring(SQUARE)]]}]}, [TRIANGLE, SQUARE]),
    ("a world's own GeoJSON", lambda: tamrel.World([SQUARE, TRIANGLE]), [SQUARE, TRIANGLE]),
    ("everything mixed, in order", lambda: [TRIANGLE, shapely_geometry.Polygon(SQUARE),
                                           {"type": "MultiPolygon", "coordinates": [[ring(HEXAGON)]]},
                                           np.array(TRIANGLE) + [0, 20]],
     [TRIANGLE, SQUARE, HEXAGON, [[20.0, 20.0], [30.0, 20.0], [25.0, 28.0]]]),
    ("Fractions", lambda: [[(Fraction(1, 3), Fraction(0)), (10, 0), (Fraction(21, 2), 10)]],
     [[[1 / 3, 0.0], [10.0, 0.0], [10.5, 10.0]]]),
    ("Decimals", lambda: [[(decimal.Decimal("0.1"), 0), (10, 0), (10, 10)]], [[[0.1, 0.0], [10.0, 0.0], [10.0, 10.0]]]),
    ("numpy scalars of every width", lambda: [[(np.float32(0.5), np.int8(0)), (np.uint16(10), np.float64(0)),
                                               (np.int64(10), np.float16(10))]],
     [[[0.5, 0.0], [10.0, 0.0], [10.0, 10.0]]]),
]


@pytest.mark.parametrize("name, make, expected", SHAPES, ids=[shape[0] for shape in SHAPES])
def test_obstacles_come_in_every_shape(name, make, expected):
    assert corners_of(tamrel.World(make())) == expected


def test_the_obstacles_of_shapely_give_the_paths_of_plain_corners():
    plain = tamrel.World([SQUARE, TRIANGLE, HEXAGON])
    shapes = tamrel.World([shapely_geometry.Polygon(corners) for corners in (SQUARE, TRIANGLE, HEXAGON)])
    for start, goal in [((-5, 5), (60, 5)), ((15, -3), (15, 30)), ((-1, -1), (49, 3))]:
        path, length = shapes.shortest_path(start, goal)
        expected_path, expected_length = plain.shortest_path(start, goal)
        assert path.tolist() == expected_path.tolist() and length == expected_length


def test_a_point_of_fractions_is_a_point():
    world = tamrel.World([SQUARE])
    path, length = world.shortest_path((Fraction(-5), Fraction(11, 2)), (np.int32(15), decimal.Decimal("5.5")))
    assert path.tolist()[0] == [-5.0, 5.5] and path.tolist()[-1] == [15.0, 5.5]


def test_an_obstacle_index_counts_every_polygon_before_it():
    # The third polygon is the second of the multipolygon.
    bad = {"type": "MultiPolygon", "coordinates": [[ring(TRIANGLE)], [ring([[0, 0], [4, 4], [4, 0], [0, 4]])]]}
    with pytest.raises(tamrel.InvalidObstacleError, match="obstacle 2: it crosses or touches itself") as raised:
        tamrel.World([SQUARE, bad])
    assert raised.value.index == 2


@pytest.mark.parametrize("make", [
    lambda: [shapely_geometry.Polygon(SQUARE, [HOLE])],
    lambda: [TRIANGLE, polygon(SQUARE, HOLE)],
], ids=["Shapely", "GeoJSON"])
def test_holes_are_kept_or_refused_by_name(make):
    obstacles = make()
    if TAKES_HOLES:
        world = tamrel.World(obstacles)
        holed = len(obstacles) - 1
        assert [sorted(hole.tolist()) for hole in world.holes[holed]] == [sorted(HOLE)]
        assert all(not holes for k, holes in enumerate(world.holes) if k != holed)
    else:
        with pytest.raises(tamrel.InvalidObstacleError, match="it has holes") as raised:
            tamrel.World(obstacles)
        assert raised.value.index == len(obstacles) - 1


def test_a_world_without_holes_or_boundary_says_so():
    world = tamrel.World([SQUARE, TRIANGLE])
    assert world.holes == [[], []]
    assert world.boundary is None


@pytest.mark.parametrize("boundary", [[(-50, -50), (80, -50), (80, 50), (-50, 50)],
                                      shapely_geometry.Polygon([(-50, -50), (80, -50), (80, 50), (-50, 50)])],
                         ids=["corners", "Shapely"])
def test_a_boundary_is_kept_or_refused_by_name(boundary):
    if TAKES_HOLES:
        world = tamrel.World([SQUARE], boundary=boundary)
        assert sorted(world.boundary.tolist()) == sorted([[-50, -50], [80, -50], [80, 50], [-50, 50]])
    else:
        with pytest.raises(ValueError, match="a boundary: this build of tamrel takes worlds on the whole plane"):
            tamrel.World([SQUARE], boundary=boundary)
