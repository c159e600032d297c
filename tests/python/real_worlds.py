"""What the tests of the library on real worlds share: building a world of
obstacles with holes and a boundary through the module's public calls, and
holding one answer of shortest_path to the exact reference."""

import math

import numpy as np
import pytest

import tamrel
from exact_reference import ExactWorld


def square(x, y, side=1):
    return [(x, y), (x + side, y), (x + side, y + side), (x, y + side)]


def rectangle(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def solid(*outlines):
    """Obstacles without holes, as the reference takes them."""
    return [[outline] for outline in outlines]


def library_world(obstacles, boundary=None):
    """The library's world of obstacles given as rings (outline, then holes),
    through World() as users call it: plain corners when no obstacle has a
    hole, GeoJSON polygons when one does."""
    if all(len(rings) == 1 for rings in obstacles):
        outlines = [rings[0] for rings in obstacles]
        return tamrel.World(outlines) if boundary is None else tamrel.World(outlines, boundary=boundary)
    polygons = [{"type": "Polygon", "coordinates": [[list(map(float, p)) for p in ring + ring[:1]] for ring in rings]}
                for rings in obstacles]
    if boundary is None:
        return tamrel.World.from_geojson({"type": "FeatureCollection", "features": [
            {"type": "Feature", "properties": {}, "geometry": polygon} for polygon in polygons]})
    return tamrel.World(polygons, boundary=boundary)


def path_length(path):
    return float(sum(math.hypot(*(b - a)) for a, b in zip(path, path[1:])))


def check_against_reference(obstacles, boundary, start, goal):
    """The library's shortest path from start to goal is valid by the exact
    reference, joins the two ends and is as long as the reference's shortest
    (to 1e-12, relative); none exactly when the reference finds none.
    Returns the path."""
    reference = ExactWorld(obstacles, boundary)
    expected = reference.shortest_length(start, goal)
    path, length = library_world(obstacles, boundary).shortest_path(start, goal)
    if expected == math.inf:
        assert path is None and length == math.inf
        return None
    assert path is not None, f"no path, where the reference has one of length {expected}"
    assert tuple(path[0]) == tuple(map(float, start)) and tuple(path[-1]) == tuple(map(float, goal))
    assert reference.path_is_valid(path.tolist()), f"an invalid path: {path.tolist()}"
    assert length == pytest.approx(expected, rel=1e-12, abs=0)
    assert path_length(path) == pytest.approx(length, rel=1e-12, abs=0)
    return path


def as_array(points):
    return np.array(points, dtype=np.float64)
