"""Every kind of bad input, each with the exception it raises, its message
and what it carries (the obstacle's index, the refused point, the pair);
and a stream of random junk that raises TypeError or ValueError and nothing
else."""

import math
import pickle
import random
import re
from fractions import Fraction

import numpy as np
import pytest

import tamrel

SQUARE = [(0, 0), (10, 0), (10, 10), (0, 10)]
TRIANGLE = [(20, 0), (30, 0), (25, 8)]
WORLD = tamrel.World([SQUARE, TRIANGLE])


class Speaking:
    """An object whose __geo_interface__ is no mapping."""

    def __init__(self, value):
        self.__geo_interface__ = value


def obstacles(*polygons):
    return lambda: tamrel.World([SQUARE, *polygons])


# (name, call, exception, message, attributes it carries)
CASES = [
    # Obstacles of the wrong kind or shape: the index of the obstacle.
    ("obstacles not a sequence", lambda: tamrel.World(5), TypeError,
     "obstacles must be a sequence of polygons, GeoJSON or an object with __geo_interface__, not int", {}),
    ("obstacles a string", lambda: tamrel.World("square"), TypeError, "not str", {}),
    ("one polygon, not a list of them", lambda: tamrel.World(SQUARE), tamrel.InvalidObstacleError,
     r"obstacle 0: .* shape \(2,\), not N x 2 \(a single polygon must itself stand in a list", {"index": 0}),
    ("corners of text", obstacles([(0, 0), (1, 0), ("x", "y")]), TypeError,
     r"obstacle 1: a polygon is a sequence of \(x, y\) corners or an N x 2 array of numbers, not list of strings",
     {}),
    ("a corner of None", obstacles([(0, 0), (1, 0), (None, 1)]), TypeError,
     r"obstacle 1: .*not list of objects \(NoneType\)", {}),
    ("a corner of a string among Fractions", obstacles([(Fraction(1, 2), 0), (1, 0), ("1", 1)]), TypeError,
     "obstacle 1: .*not list of strings", {}),
    ("a GeoJSON point", lambda: tamrel.World([SQUARE, {"type": "Point", "coordinates": [0, 0]}]), TypeError,
     "a GeoJSON Point is no obstacle: obstacles are Polygon, MultiPolygon, Feature", {}),
    ("a GeoJSON object without a type", lambda: tamrel.World({"coordinates": []}), TypeError,
     "a GeoJSON object has a 'type', not None", {}),
    ("a GeoJSON polygon without coordinates", lambda: tamrel.World({"type": "Polygon"}), TypeError,
     "a GeoJSON Polygon has no 'coordinates'", {}),
    ("a GeoJSON polygon of no ring", lambda: tamrel.World([SQUARE, {"type": "Polygon", "coordinates": []}]),
     tamrel.InvalidObstacleError, "obstacle 1: its GeoJSON Polygon has no ring", {"index": 1}),
    ("a GeoJSON ring of single numbers", lambda: tamrel.World({"type": "Polygon", "coordinates": [[1, 2, 3]]}),
     tamrel.InvalidObstacleError, r"obstacle 0: its ring makes an array of shape \(3,\)", {"index": 0}),
    ("a feature collection of text", lambda: tamrel.World({"type": "FeatureCollection", "features": ["a"]}),
     TypeError, "a GeoJSON member must be a GeoJSON object, not str", {}),
    ("a __geo_interface__ that is no dict", lambda: tamrel.World([Speaking("Polygon")]), TypeError,
     "the __geo_interface__ of Speaking is str, not a dict", {}),
    ("a boundary of text", lambda: tamrel.World([SQUARE], boundary="all"), TypeError,
     "the boundary: a polygon is a sequence of .* not str", {}),
    ("a boundary of two numbers", lambda: tamrel.World([SQUARE], boundary=(1, 2)), ValueError,
     r"the boundary: its corners make an array of shape \(2,\), not N x 2$", {}),
    ("booleans", obstacles(np.ones((3, 2), dtype=bool)), TypeError, "obstacle 1: .*not ndarray of booleans", {}),
    ("complex corners", obstacles(np.ones((3, 2), dtype=complex)), TypeError,
     "obstacle 1: .*not ndarray of complex numbers", {}),
    ("corners of three numbers", obstacles([(0, 0, 0), (1, 0, 0), (0, 1, 0)]), tamrel.InvalidObstacleError,
     r"obstacle 1: its corners make an array of shape \(3, 3\), not N x 2", {"index": 1}),
    ("ragged corners", obstacles([(0, 0), (1, 0), (1,)]), tamrel.InvalidObstacleError,
     r"obstacle 1: its corners are not all pairs \(x, y\)", {"index": 1}),
    # Obstacles that are no simple polygon, as the face refuses them.
    ("a NaN corner", obstacles([(0, 0), (1, 0), (math.nan, 1)]), tamrel.InvalidObstacleError,
     r"obstacle 1: corner 2 \(nan, 1\) is not finite", {"index": 1, "reason": "corner 2 (nan, 1) is not finite"}),
    ("an infinite corner", obstacles([(0, 0), (math.inf, 0), (0, 1)]), tamrel.InvalidObstacleError,
     r"obstacle 1: corner 1 \(inf, 0\) is not finite", {"index": 1}),
    ("two corners", obstacles([(0, 0), (1, 0)]), tamrel.InvalidObstacleError,
     "obstacle 1: it has 2 distinct corners: a ring needs at least 3", {"index": 1}),
    ("a closed ring of two corners", obstacles([(0, 0), (1, 0), (0, 0)]), tamrel.InvalidObstacleError,
     "obstacle 1: it has 2 distinct corners", {"index": 1}),
    ("no corners", obstacles([]), tamrel.InvalidObstacleError, r"obstacle 1: .*shape \(0,\)", {"index": 1}),
    ("a corner met twice", obstacles([(0, 0), (4, 0), (4, 4), (4, 0)]), tamrel.InvalidObstacleError,
     "obstacle 1: it crosses or touches itself", {"index": 1}),
    ("sides that cross", obstacles([(0, 0), (4, 0), (0, 4), (4, 4)]), tamrel.InvalidObstacleError,
     "obstacle 1: it crosses or touches itself: sides 1 and 3 meet", {"index": 1}),
    ("winding twice", obstacles([(1, 0), (0, 1), (-1, 0), (0, -1)] * 2), tamrel.InvalidObstacleError,
     "obstacle 1: it crosses or touches itself", {"index": 1}),
    # Points.
    ("a start inside an obstacle", lambda: WORLD.shortest_path((5, 5), (40, 5)), tamrel.InvalidPointError,
     r"the start \(5, 5\) lies inside obstacle 0$", {"which": "start", "obstacle": 0}),
    ("a goal on a side", lambda: WORLD.greedy_route((-5, 5), (25, 0)), tamrel.InvalidPointError,
     r"the goal \(25, 0\) lies inside obstacle 1", {"which": "goal", "obstacle": 1, "pair": None}),
    ("a NaN start", lambda: WORLD.graph((math.nan, 0), (40, 5)), tamrel.InvalidPointError,
     r"the start \(nan, 0\) is not a finite point", {"which": "start", "obstacle": None}),
    ("a start of three numbers", lambda: WORLD.shortest_path((1, 2, 3), (40, 5)), ValueError,
     r"the start must be a point \(x, y\), not an array of shape \(3,\)", {}),
    ("a start of strings", lambda: WORLD.shortest_path(("-5", "5"), (40, 5)), TypeError,
     r"the start must be a point \(x, y\) of two numbers, not tuple of strings", {}),
    ("a goal holding None", lambda: WORLD.shortest_path((-5, 5), (Fraction(40), None)), TypeError,
     r"the goal must be a point \(x, y\) of two numbers, not tuple of objects \(NoneType\)", {}),
    ("a goal of text", lambda: WORLD.shortest_path((-5, 5), "40,5"), TypeError,
     r"the goal must be a point \(x, y\) of two numbers, not str", {}),
    ("a goal of None", lambda: WORLD.shortest_path((-5, 5), None), TypeError, "not NoneType", {}),
    ("a pair's goal inside", lambda: WORLD.shortest_paths([((-5, 5), (40, 5)), ((-5, 5), (40, 5)),
                                                           ((-5, 5), (2, 2)), ((1, 1), (40, 5))]),
     tamrel.InvalidPointError, r"pair 2: the goal \(2, 2\) lies inside obstacle 0",
     {"which": "goal", "obstacle": 0, "pair": 2}),
    ("pairs of the wrong shape", lambda: WORLD.shortest_paths(np.zeros((4, 2))), ValueError,
     r"pairs must make an N x 2 x 2 array, not one of shape \(4, 2\)", {}),
    ("pairs not a sequence", lambda: WORLD.shortest_paths(3), TypeError, "pairs must be a sequence", {}),
    ("pairs of text", lambda: WORLD.shortest_paths([(("a", "b"), (1, 2))]), TypeError,
     "pairs must be made of numbers, .* not list of strings", {}),
    ("ragged pairs", lambda: WORLD.shortest_paths([((0, 0), (1,))]), ValueError, "make no N x 2 x 2 array", {}),
    # Options.
    ("an unknown rule", lambda: WORLD.graph((-5, 5), (40, 5), rule="shortest"), ValueError,
     "rule must be 'visibility' or 'program', not 'shortest'", {}),
    ("negative threads", lambda: tamrel.World([SQUARE], threads=-1), ValueError,
     "threads is -1: it must lie within 0 to 1024", {}),
    ("threads of text", lambda: WORLD.shortest_paths([], threads="all"), TypeError,
     "threads must be a whole number, not str", {}),
    ("a negative seed", lambda: tamrel.World.random(-1), ValueError, "the seed is -1: it must lie within 0 to", {}),
    ("a float seed", lambda: tamrel.World.random(1.5), TypeError, "the seed must be a whole number", {}),
    ("a tiny drawing area", lambda: tamrel.World.random(1, size=(10, 339)), ValueError,
     "the drawing area 10 x 339 has a side outside 64 to 4096", {}),
    ("a size of one number", lambda: tamrel.World.random(1, size=664), TypeError, r"size must be \(width, height\)", {}),
    ("an unknown overlay", lambda: WORLD.png(overlay="longest"), ValueError,
     "overlay must be None or 'shortest', not 'longest'", {}),
    ("a cursor off whole units", lambda: WORLD.png(cursor=(1.5, 2)), ValueError,
     r"the cursor \(1.5, 2.0\) must stand on whole units", {}),
    ("negative walk steps", lambda: WORLD.png(walk_steps=-1), ValueError, "walk_steps is -1", {}),
    ("a picture's start beyond its pixels", lambda: WORLD.png(start=(-3e9, 0)), tamrel.InvalidPointError,
     r"the start lies beyond \+-1e9, where the picture cannot draw", {"which": "start"}),
    ("a picture of corners beyond its pixels", lambda: tamrel.World([SQUARE, [(0, 20), (5e9, 20), (0, 30)]]).png(),
     tamrel.InvalidObstacleError, r"obstacle 1: its corner 1 lies beyond \+-1e9", {"index": 1}),
    # GeoJSON.
    ("GeoJSON that is no JSON", lambda: tamrel.World.from_geojson("{"), tamrel.WorldFileError, "the GeoJSON", {}),
    ("a GeoJSON point", lambda: tamrel.World.from_geojson({"type": "Point", "coordinates": [0, 0]}),
     tamrel.WorldFileError, "Point", {}),
    ("a GeoJSON polygon of text", lambda: tamrel.World.from_geojson(
        {"type": "Polygon", "coordinates": [[["a", 0], [1, 0], [0, 1], ["a", 0]]]}), tamrel.WorldFileError, "", {}),
    ("a GeoJSON NaN", lambda: tamrel.World.from_geojson(
        {"type": "Polygon", "coordinates": [[[math.nan, 0], [1, 0], [0, 1]]]}), tamrel.WorldFileError,
     "the GeoJSON cannot be JSON", {}),
    ("a GeoJSON polygon crossing itself", lambda: tamrel.World.from_geojson({"type": "MultiPolygon", "coordinates": [
        [[[0, 0], [1, 0], [0, 1], [0, 0]]], [[[0, 0], [4, 0], [0, 4], [4, 4], [0, 0]]]]}),
     tamrel.InvalidObstacleError, "obstacle 1: it crosses or touches itself", {"index": 1}),
    ("GeoJSON of a number", lambda: tamrel.World.from_geojson(5), TypeError,
     "GeoJSON must be a dict, its JSON text or an object with __geo_interface__, not int", {}),
    # Files.
    ("a missing file", lambda: tamrel.World.load("/nonexistent/world.json"), FileNotFoundError,
     r"\[Errno 2\] No such file or directory: '/nonexistent/world.json'", {"filename": "/nonexistent/world.json"}),
    ("a folder for a file", lambda: tamrel.World.load("/"), IsADirectoryError, "", {}),
    ("a path of a number", lambda: tamrel.World.load(5), TypeError,
     "a world file's path must be str, bytes or os.PathLike, not int", {}),
    ("a save into a missing folder", lambda: WORLD.save("/nonexistent/world.json"), FileNotFoundError,
     "No such file or directory", {}),
]


@pytest.mark.parametrize("name, call, exception, message, attributes", CASES, ids=[case[0] for case in CASES])
def test_bad_input_is_refused_by_name(name, call, exception, message, attributes):
    with pytest.raises(exception, match=message) as raised:
        call()
    for attribute, value in attributes.items():
        assert getattr(raised.value, attribute) == value
    if isinstance(raised.value, (tamrel.InvalidObstacleError, tamrel.InvalidPointError)):
        copy = pickle.loads(pickle.dumps(raised.value))
        assert (type(copy), str(copy), vars(copy)) == (type(raised.value), str(raised.value), vars(raised.value))


@pytest.mark.parametrize("text, message", [
    ("", "malformed JSON at byte 1"),
    ('{"polygons": [[[0, 0], [1, 0], [0, 1]]], "strat": [0, 0]}', "strat"),
    ('{"polygons": [[[0, 0], [0, 1], [1, 0]]]}', "counter-clockwise"),
    ("\0", "NUL"),
    ('{"version": 3, "polygons": []}', "/version: expected a version 1 or 2, found 3"),
    ('{"version": 1, "polygons": [[[0, 0], [20000, 0], [0, 1]]]}', "is outside -10000 to 10000"),
])
def test_a_file_that_is_no_world_is_refused_by_name(tmp_path, text, message):
    file = tmp_path / "bad.json"
    file.write_text(text)
    with pytest.raises(tamrel.WorldFileError, match=re.escape(message)) as raised:
        tamrel.World.load(file)
    assert str(file) in str(raised.value)


def junk(rng, depth=0):
    """A random value of many kinds, nested a little."""
    kinds = [
        lambda: rng.choice([0, 1, -1, 2**40, 1e308, -0.0, math.nan, math.inf, -math.inf, True, None]),
        lambda: rng.uniform(-1e6, 1e6),
        lambda: rng.choice(["", "x", b"ab", {}, {"type": "Polygon"}, object(), Fraction(1, 3),
                            {"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [0, 1]]]}]),
        lambda: np.array(rng.choice([[], [1.0], [[1, 2]], [[1, 2, 3]], [[math.nan, 0]] * 3])),
    ]
    if depth < 3:
        kinds.append(lambda: [junk(rng, depth + 1) for _ in range(rng.randint(0, 5))])
        kinds.append(lambda: tuple(junk(rng, depth + 1) for _ in range(2)))
    return rng.choice(kinds)()


def test_random_junk_raises_type_or_value_errors_only():
    rng = random.Random(35)
    calls = [
        lambda a, b: tamrel.World(a),
        lambda a, b: tamrel.World([a, {"type": "MultiPolygon", "coordinates": b}]),
        lambda a, b: tamrel.World([SQUARE], boundary=a),
        lambda a, b: tamrel.World.from_geojson(a),
        lambda a, b: WORLD.shortest_path(a, b),
        lambda a, b: WORLD.shortest_paths([(a, b)]),
        lambda a, b: WORLD.greedy_route(a, b),
        lambda a, b: WORLD.graph(a, b, rule=rng.choice(["program", "visibility", b])),
        lambda a, b: WORLD.png(start=a, goal=b),
        lambda a, b: WORLD.png(cursor=a, walk_steps=b),
        lambda a, b: tamrel.World.random(a, size=b),
    ]
    for _ in range(3000):
        call = rng.choice(calls)
        try:
            call(junk(rng), junk(rng))
        except (TypeError, ValueError):
            pass
