"""tamrel.World: a world of convex obstacles, built once and asked many times."""

from __future__ import annotations

import json

import numpy as np

from . import _inputs, _shapes, _tamrel
from ._errors import WorldFileError
from ._picture import plot_world
from ._results import GreedyRoute, Graph

_RULES = ("visibility", "program")
_SEED_MAX = 2**32 - 1


def _json_value(value):
    """numpy's arrays and numbers in a GeoJSON dict, as json writes lists and
    numbers."""
    if isinstance(value, np.ndarray):
        return value.tolist()
    if isinstance(value, np.generic):
        return value.item()
    raise TypeError(f"a GeoJSON value must be JSON, not {type(value).__name__}")


def _unpickled(text: str) -> World:
    """A pickled world: its world file's text, read back."""
    return World._of(_tamrel.World.from_world_file_text(text, 0))


def _unpickled_geojson(text: str) -> World:
    """A pickled world of holes, a boundary or obstacles not convex: its
    GeoJSON, read back."""
    return World._of(_tamrel.World.from_geojson(text, 0))


def _progress(value: object):
    if value is not None and not callable(value):
        raise TypeError(f"progress must be a callable progress(begun, total) or None, not {type(value).__name__}")
    return value


def _geojson_text(obj: object) -> str:
    if isinstance(obj, str):
        return obj
    if isinstance(obj, (bytes, bytearray)):
        return bytes(obj).decode("utf-8")
    geometry = getattr(obj, "__geo_interface__", obj)
    if not isinstance(geometry, dict):
        raise TypeError(
            "GeoJSON must be a dict, its JSON text or an object with __geo_interface__, "
            f"not {type(obj).__name__}"
        )
    try:
        return json.dumps(geometry, default=_json_value, allow_nan=False)
    except ValueError as problem:
        raise WorldFileError(f"the GeoJSON cannot be JSON: {problem}") from None


class World:
    """A world of convex obstacles, its visibility graph built once.

    ``World(obstacles)`` takes the obstacles in any of the shapes they come
    in: a sequence of polygons, each a sequence of (x, y) corners or an N x 2
    array; a GeoJSON dict (a Polygon, a MultiPolygon, a Feature, a
    FeatureCollection or a GeometryCollection); anything with
    ``__geo_interface__`` (a Shapely or GeoPandas geometry); or a sequence
    that mixes them, a MultiPolygon or a collection giving each of its
    polygons in turn. Coordinates are numbers of any real kind: int, float,
    Fraction, Decimal, numpy's. Each polygon is convex, in either winding; a
    closing repeat of the first corner is dropped. An obstacle that is not a
    convex polygon of three or more distinct, finite corners raises
    :class:`InvalidObstacleError` naming its index among all the polygons.
    ``boundary`` is a polygon that holds the whole world (None: the plane).
    ``threads`` builds it on that many threads (0: one for a small world,
    every core for a large one).

    A World is immutable, and every method may be called from many threads at
    once: each releases the GIL while it works. It pickles, copies and
    crosses to other processes whole.
    """

    __slots__ = ("_world",)

    def __init__(self, obstacles, *, boundary=None, threads: int = 0) -> None:
        rings = _shapes.obstacles(obstacles)
        self._world = _tamrel.World(rings.corners, rings.rings, rings.holes, _shapes.boundary(boundary),
                                    _inputs.threads(threads))

    def __reduce__(self):
        try:
            return _unpickled, (self._world.world_file_text(),)
        except ValueError:
            # A world not of the program's kind (holes, a boundary, obstacles
            # not convex) travels as its GeoJSON, which holds all of it.
            return _unpickled_geojson, (self._world.geojson(),)

    @classmethod
    def from_grid_map(cls, path_or_text, *, threads: int = 0) -> World:
        """A grid map in the text format of the grid pathfinding benchmarks
        (``type octile``, ``height H``, ``width W``, ``map``, then H rows of W
        characters), given as its text (when it holds a newline) or the path
        of its file: each blocked cell at column x of row y the unit square
        [x, x + 1] x [y, y + 1]."""
        if isinstance(path_or_text, str) and "\n" in path_or_text:
            text = path_or_text
        else:
            with open(path_or_text, encoding="utf-8") as file:
                text = file.read()
        return cls._of(_tamrel.World.from_grid_map(text, _inputs.threads(threads)))

    @classmethod
    def _of(cls, built: _tamrel.World) -> World:
        world = cls.__new__(cls)
        world._world = built
        return world

    @classmethod
    def random(cls, seed: int, size: tuple[int, int] | None = None, regenerations: int = 0) -> World:
        """The Tamrel program's world for a seed, on a drawing area of ``size``
        (width, height: 64 to 4096 pixels; None for the program's own), after
        ``regenerations`` presses of "Check Tamrel": the world of ``tamrel-scene --seed SEED --size WxH
        --regenerations K``, with the program's start (-200, 0), goal (200, 0)
        and cursor (0, 0)."""
        seed = _inputs.whole(seed, "the seed", 0, _SEED_MAX)
        if size is None:
            size = _tamrel.DRAWING_AREA
        if isinstance(size, (str, bytes)) or not hasattr(size, "__len__") or len(size) != 2:
            raise TypeError(f"size must be (width, height), not {type(size).__name__}")
        width = _inputs.whole(size[0], "the width", 0, 2**31 - 1)
        height = _inputs.whole(size[1], "the height", 0, 2**31 - 1)
        regenerations = _inputs.whole(regenerations, "regenerations", 0, 2**31 - 1)
        return cls._of(_tamrel.World.random(seed, width, height, regenerations))

    @classmethod
    def from_geojson(cls, obj, *, threads: int = 0) -> World:
        """A world of the polygons of GeoJSON: a dict, its JSON text, or an
        object with ``__geo_interface__`` (a Shapely geometry, say). A Polygon,
        a MultiPolygon, a Feature, a FeatureCollection or a
        GeometryCollection; of each polygon its outer ring, in either winding
        (holes are not supported and are left out). Raises
        :class:`WorldFileError` for GeoJSON that is not one, and
        :class:`InvalidObstacleError` for a polygon that is not convex, by
        its index among all the polygons."""
        text = _geojson_text(obj)
        return cls._of(_tamrel.World.from_geojson(text, _inputs.threads(threads)))

    @classmethod
    def load(cls, path, *, threads: int = 0) -> World:
        """A world file, as ``tamrel-scene --world`` reads it (or a file that
        its ``--json`` wrote): its obstacles, and its size, start, goal and
        cursor where it gives them. ``path`` is str, bytes or os.PathLike.
        Raises :class:`WorldFileError` for a file that is not a world, and
        OSError (FileNotFoundError, ...) for one that cannot be read."""
        return cls._of(_tamrel.World.load(_inputs.path(path), _inputs.threads(threads)))

    def save(self, path) -> None:
        """Writes the world file that :meth:`load` reads: size, start, goal,
        cursor and obstacles. The file is replaced whole or not at all. A
        world within +-10000 is written as ``tamrel-scene --world`` reads it;
        one beyond (a world in metres) in version 2 of the file, whose
        coordinates are any finite numbers, which :meth:`load` reads back to
        the bit and tamrel-scene refuses. A file that cannot be written
        raises OSError."""
        self._world.save(_inputs.path(path))

    def to_geojson(self) -> dict:
        """The obstacles as a GeoJSON FeatureCollection: a Feature with a
        Polygon for each, its ring closed and counter-clockwise."""
        return json.loads(self._world.geojson())

    @property
    def __geo_interface__(self) -> dict:
        """The GeoJSON of :meth:`to_geojson`, for the libraries that speak
        the ``__geo_interface__`` protocol."""
        return self.to_geojson()

    @property
    def obstacles(self) -> list[np.ndarray]:
        """Every obstacle's corners, N x 2, counter-clockwise, in the world's
        order."""
        return self._world.obstacles()

    @property
    def holes(self) -> list[list[np.ndarray]]:
        """Each obstacle's holes, a list of N x 2 arrays for each obstacle (empty
        for one without)."""
        return self._world.holes()

    @property
    def boundary(self) -> np.ndarray | None:
        """The boundary's corners, M x 2, or None for a world on the whole plane."""
        return self._world.boundary()

    @property
    def size(self) -> tuple[int, int]:
        """The drawing area of the program's picture (width, height), in
        pixels: world units, the origin at its centre, y upward."""
        return self._world.size()

    @property
    def start(self) -> tuple[float, float]:
        """The world's own start: from its file, else the program's (-200, 0).
        The picture draws it; the queries take a start of their own."""
        return self._world.start()

    @property
    def goal(self) -> tuple[float, float]:
        """The world's own goal: from its file, else the program's (200, 0)."""
        return self._world.goal()

    @property
    def cursor(self) -> tuple[float, float]:
        """Where the picture's cursor marker stands: from its file, else (0, 0)."""
        return self._world.cursor()

    def shortest_path(self, start, goal) -> tuple[np.ndarray | None, float]:
        """The shortest path from start to goal on the visibility graph, where
        the start, the goal and every corner are joined when they see each
        other: ``(path, length)``, path an N x 2 array from start to goal, or
        ``(None, math.inf)`` when no path reaches the goal. A point that is not
        finite or lies inside an obstacle (its boundary included) raises
        :class:`InvalidPointError`."""
        return self._world.shortest_path(_inputs.point(start, "start"), _inputs.point(goal, "goal"))

    def shortest_paths(self, pairs, *, threads: int = 0, progress=None) -> list[tuple[np.ndarray | None, float]]:
        """:meth:`shortest_path` of every (start, goal) pair (a sequence of
        pairs or an N x 2 x 2 array), on ``threads`` threads (0: every core),
        with the GIL released: a list of ``(path, length)``. A refused end
        raises :class:`InvalidPointError` with ``pair``, the lowest index of a
        pair refused.

        Ctrl+C (KeyboardInterrupt, or any signal handler that raises) stops
        the batch within a few hundredths of a second, its threads ended.
        ``progress(begun, total)``, when given, is called from this thread
        as the batch starts, every fiftieth of a second while it runs, and
        at its end; an exception it raises stops the batch and passes on."""
        return self._world.shortest_paths(_inputs.pair_array(pairs), _inputs.threads(threads), _progress(progress))

    def obstacle_at(self, point) -> int | None:
        """The index of the obstacle that holds the point (its boundary
        included), or None when the point is free."""
        x, y = _inputs.point(point, "point")
        return self._world.obstacle_at(x, y)

    def nearest_free_point(self, point) -> tuple[float, float]:
        """The free point nearest to the point: the point itself when it is
        free, else the nearest one outside every obstacle, where a start or
        a goal may stand."""
        x, y = _inputs.point(point, "point")
        return self._world.nearest_free_point(x, y)

    def greedy_route(self, start, goal) -> GreedyRoute:
        """The greedy walk of the program's graph from start toward goal, as
        the Tamrel program walks it (:class:`GreedyRoute`)."""
        path, nodes, outcome, length = self._world.greedy_route(
            _inputs.point(start, "start"), _inputs.point(goal, "goal")
        )
        return GreedyRoute(path, nodes, outcome, length)

    def graph(self, start, goal, rule: str = "visibility") -> Graph:
        """The graph for a start and a goal (:class:`Graph`), by one of two
        rules: ``"visibility"``, the one :meth:`shortest_path` searches, where
        the start and the goal are joined when they see each other, or
        ``"program"``, the Tamrel program's, which :meth:`greedy_route` walks
        and ``tamrel-scene --json`` writes, where they never are."""
        if not (isinstance(rule, str) and rule in _RULES):
            raise ValueError(f"rule must be 'visibility' or 'program', not {rule!r}")
        arrays = self._world.graph(
            _inputs.point(start, "start"), _inputs.point(goal, "goal"), rule == "program"
        )
        return Graph(*arrays, rule)

    def png(self, start=None, goal=None, *, cursor=None, overlay: str | None = None,
            walk_steps: int | None = None) -> bytes:
        """The Tamrel program's picture of the world as PNG bytes: the
        obstacles, the program's graph and greedy route between start and goal
        (the world's own unless given; they may lie anywhere), the cursor
        marker at ``cursor`` (whole units; the world's own unless given);
        ``overlay="shortest"`` draws the shortest route of the program's graph
        over it in orange, and ``walk_steps=K`` the greedy walk after K steps.
        The bytes ``tamrel-scene --png`` writes for the same world and flags."""
        if not (overlay is None or (isinstance(overlay, str) and overlay == "shortest")):
            raise ValueError(f"overlay must be None or 'shortest', not {overlay!r}")
        cursor_x, cursor_y = _inputs.cursor(cursor, self.cursor)
        return self._world.png(
            _inputs.point_or(start, "start", self.start),
            _inputs.point_or(goal, "goal", self.goal),
            cursor_x,
            cursor_y,
            overlay == "shortest",
            _inputs.walk_steps(walk_steps),
        )

    def plot(self, ax=None, *, paths=None, start=None, goal=None):
        """Draws the world on a matplotlib Axes (``ax``, else the current
        one) and returns it: the obstacles filled, their holes left open, the
        boundary outlined, and ``paths`` over them: a path (an N x 2 array),
        a ``(path, length)`` of :meth:`shortest_path`, a :class:`GreedyRoute`,
        or a list of these, such as :meth:`shortest_paths` returns (a missing
        path is left out). ``start`` and ``goal``, when given, are marked.
        The Axes keeps equal scales on x and y. Needs matplotlib, which is
        imported only here."""
        return plot_world(self, ax, paths, start, goal)

    def _repr_png_(self) -> bytes:
        """The world's picture, for IPython and Jupyter."""
        return self.png()

    def __repr__(self) -> str:
        width, height = self.size
        return f"<tamrel.World: {self._world.obstacle_count()} obstacles, {width} x {height}>"
