"""Obstacles in every shape a Python caller has them: plain sequences of
corners, N x 2 arrays, GeoJSON dicts and anything with __geo_interface__
(Shapely's and GeoPandas' geometries), each polygon an outline and its holes.
They come out as the rings the extension takes: every ring's corners one
after another, how many corners each ring has, and how many holes each
obstacle has after its outline."""

from __future__ import annotations

from typing import NamedTuple

import numpy as np

from ._errors import InvalidObstacleError
from ._inputs import describe, real_array

# GeoJSON's types that give obstacles, as a message lists them.
_POLYGONAL = ("Polygon", "MultiPolygon", "Feature", "FeatureCollection", "GeometryCollection")


class Obstacles(NamedTuple):
    """Rings one after another: obstacle i is 1 + holes[i] consecutive rings,
    its outline then its holes; ring r is the next rings[r] rows of corners."""

    corners: np.ndarray
    rings: np.ndarray
    holes: np.ndarray


def _mapping(value: object) -> dict | None:
    """The GeoJSON mapping of a dict or of an object that speaks
    __geo_interface__; None for anything else."""
    if isinstance(value, dict):
        return value
    if isinstance(value, (str, bytes, np.ndarray)):
        return None
    mapping = getattr(value, "__geo_interface__", None)
    if mapping is None:
        return None
    if not isinstance(mapping, dict):
        raise TypeError(f"the __geo_interface__ of {type(value).__name__} is {type(mapping).__name__}, not a dict")
    return mapping


class _Gathered:
    """The rings of the obstacles as they are read, in order."""

    def __init__(self) -> None:
        self.rings: list[np.ndarray] = []
        self.holes: list[int] = []

    def obstacle(self, rings: list[np.ndarray]) -> None:
        self.rings.extend(rings)
        self.holes.append(len(rings) - 1)

    @property
    def count(self) -> int:
        return len(self.holes)

    def result(self) -> Obstacles:
        corners = np.concatenate(self.rings) if self.rings else np.empty((0, 2))
        return Obstacles(np.ascontiguousarray(corners, dtype=np.float64),
                         np.array([len(ring) for ring in self.rings], dtype=np.int64),
                         np.array(self.holes, dtype=np.int64))


def _refused(index: int | None, reason: str) -> ValueError:
    """InvalidObstacleError for obstacle `index`, ValueError for the boundary
    (index None)."""
    if index is None:
        return ValueError(f"the boundary: {reason}")
    return InvalidObstacleError(f"obstacle {index}: {reason}", index, reason)


def _corners(value: object, index: int | None) -> np.ndarray:
    """A plain polygon's corners as an N x 2 array of float64: obstacle
    `index`'s, or the boundary's for None."""
    try:
        array = real_array(value)
    except TypeError as held:
        name = "the boundary" if index is None else f"obstacle {index}"
        raise TypeError(
            f"{name}: a polygon is a sequence of (x, y) corners or an N x 2 array of numbers, not {held}"
        ) from None
    except ValueError:
        raise _refused(index, "its corners are not all pairs (x, y)") from None
    if array.ndim != 2 or array.shape[1] != 2:
        reason = f"its corners make an array of shape {array.shape}, not N x 2"
        if array.shape == (2,) and index is not None:
            reason += " (a single polygon must itself stand in a list of obstacles)"
        raise _refused(index, reason)
    return array


def _position_ring(ring: object, index: int) -> np.ndarray:
    """A GeoJSON ring: positions of two numbers or more (an altitude after
    x and y is left out)."""
    try:
        array = real_array(ring)
    except TypeError as held:
        raise TypeError(f"obstacle {index}: a GeoJSON ring is an array of positions of numbers, not {held}") from None
    except ValueError:
        raise _refused(index, "its ring's positions are not all of one length") from None
    if array.ndim != 2 or array.shape[1] < 2:
        raise _refused(index, f"its ring makes an array of shape {array.shape}, not positions (x, y)")
    return array[:, :2]


def _polygon(coordinates: object, gathered: _Gathered) -> None:
    index = gathered.count
    if isinstance(coordinates, (str, bytes, dict)) or not hasattr(coordinates, "__iter__"):
        raise TypeError(f"obstacle {index}: a GeoJSON Polygon's coordinates are a list of rings, "
                        f"not {describe(coordinates)}")
    rings = [_position_ring(ring, index) for ring in coordinates]
    if not rings:
        raise _refused(index, "its GeoJSON Polygon has no ring")
    gathered.obstacle(rings)


def _member(mapping: dict, key: str, kind: str) -> object:
    if key not in mapping:
        raise TypeError(f"a GeoJSON {kind} has no {key!r}")
    return mapping[key]


def _geojson(mapping: dict, gathered: _Gathered) -> None:
    kind = mapping.get("type")
    if kind == "Polygon":
        _polygon(_member(mapping, "coordinates", kind), gathered)
    elif kind == "MultiPolygon":
        for polygon in _member(mapping, "coordinates", kind):
            _polygon(polygon, gathered)
    elif kind == "Feature":
        geometry = _member(mapping, "geometry", kind)
        if geometry is not None:
            _geojson(_geometry(geometry), gathered)
    elif kind == "FeatureCollection":
        for feature in _member(mapping, "features", kind):
            _geojson(_geometry(feature), gathered)
    elif kind == "GeometryCollection":
        for geometry in _member(mapping, "geometries", kind):
            _geojson(_geometry(geometry), gathered)
    elif isinstance(kind, str):
        raise TypeError(f"a GeoJSON {kind} is no obstacle: obstacles are {', '.join(_POLYGONAL)}")
    else:
        raise TypeError(f"a GeoJSON object has a 'type', not {describe(kind)}")


def _geometry(value: object) -> dict:
    mapping = _mapping(value)
    if mapping is None:
        raise TypeError(f"a GeoJSON member must be a GeoJSON object, not {describe(value)}")
    return mapping


def obstacles(value: object) -> Obstacles:
    """The obstacles of one GeoJSON object or object with __geo_interface__,
    or of a sequence of them and of plain polygons, in order: a MultiPolygon
    or a collection gives each of its polygons."""
    gathered = _Gathered()
    mapping = _mapping(value)
    if mapping is not None:
        _geojson(mapping, gathered)
        return gathered.result()
    if isinstance(value, (str, bytes)) or not hasattr(value, "__iter__"):
        raise TypeError(f"obstacles must be a sequence of polygons, GeoJSON or an object with "
                        f"__geo_interface__, not {type(value).__name__}")
    for item in value:
        mapping = _mapping(item)
        if mapping is not None:
            _geojson(mapping, gathered)
        else:
            gathered.obstacle([_corners(item, gathered.count)])
    return gathered.result()


def boundary(value: object) -> np.ndarray | None:
    """The boundary's corners (M x 2), from a plain polygon or the outline of
    a GeoJSON Polygon; None for none."""
    if value is None:
        return None
    mapping = _mapping(value)
    if mapping is None:
        return np.ascontiguousarray(_corners(value, None))
    found = obstacles(mapping)
    if len(found.holes) != 1 or found.holes[0] != 0:
        raise ValueError("the boundary must be one polygon without holes")
    return found.corners
