"""A world drawn with matplotlib, for notebooks and figures: obstacles
filled with their holes open, the boundary, paths and their ends."""

from __future__ import annotations

import numpy as np

from ._inputs import is_number, point

_OBSTACLE = "#8c9bb0"
_OBSTACLE_EDGE = "#3d4b5c"
_PATH = "#e8731a"


def _matplotlib():
    try:
        from matplotlib.path import Path
        from matplotlib.patches import PathPatch
        import matplotlib.pyplot as pyplot
    except ImportError as missing:
        raise ImportError(
            "World.plot() needs matplotlib, which is not installed (on Debian: apt install python3-matplotlib)"
        ) from missing
    return Path, PathPatch, pyplot


def _ring(corners: np.ndarray, counter_clockwise: bool) -> np.ndarray:
    """The ring closed, turned to the winding asked for: the outline one
    way and its holes the other, so that the holes stay open whatever rule
    fills the shape."""
    x, y = corners[:, 0], corners[:, 1]
    area = np.dot(x, np.roll(y, -1)) - np.dot(np.roll(x, -1), y)
    if (area > 0) != counter_clockwise:
        corners = corners[::-1]
    return np.concatenate([corners, corners[:1]])


def _shape(path_class, outline: np.ndarray, holes: list[np.ndarray]):
    rings = [_ring(outline, True)] + [_ring(hole, False) for hole in holes]
    codes = []
    for ring in rings:
        codes += [path_class.MOVETO] + [path_class.LINETO] * (len(ring) - 2) + [path_class.CLOSEPOLY]
    return path_class(np.concatenate(rings), codes)


def _is_point(value) -> bool:
    return isinstance(value, (tuple, list, np.ndarray)) and len(value) == 2 and all(map(is_number, value))


def _lines(paths) -> list[np.ndarray]:
    """Every path in `paths`: one path, a (path, length), a GreedyRoute, or
    a list of them; a missing path (None) is none."""
    if paths is None:
        return []
    if hasattr(paths, "path") and hasattr(paths, "outcome"):
        return [np.asarray(paths.path, dtype=np.float64)]
    if isinstance(paths, np.ndarray) and paths.ndim in (2, 3):
        return [paths.astype(np.float64)] if paths.ndim == 2 else list(paths.astype(np.float64))
    if isinstance(paths, tuple) and len(paths) == 2 and is_number(paths[1]) and not is_number(paths[0]):
        return _lines(paths[0])
    if isinstance(paths, (str, bytes, dict, np.ndarray)) or not hasattr(paths, "__iter__"):
        raise TypeError(f"paths must be a path, a (path, length), a GreedyRoute or a list of them, "
                        f"not {type(paths).__name__}")
    items = list(paths)
    if items and all(map(_is_point, items)):
        return [np.asarray(items, dtype=np.float64)]
    return [line for item in items for line in _lines(item)]


def plot_world(world, ax, paths, start, goal):
    path_class, patch_class, pyplot = _matplotlib()
    if ax is None:
        ax = pyplot.gca()
    for outline, holes in zip(world.obstacles, world.holes):
        ax.add_patch(patch_class(_shape(path_class, outline, holes), facecolor=_OBSTACLE,
                                 edgecolor=_OBSTACLE_EDGE, linewidth=0.8))
    boundary = world.boundary
    if boundary is not None:
        closed = _ring(boundary, True)
        ax.plot(closed[:, 0], closed[:, 1], color=_OBSTACLE_EDGE, linewidth=1.2)
    for line in _lines(paths):
        ax.plot(line[:, 0], line[:, 1], color=_PATH, linewidth=1.6)
    for name, end, marker in (("start", start, "o"), ("goal", goal, "*")):
        if end is not None:
            x, y = point(end, name)
            ax.plot([x], [y], marker=marker, color=_PATH, markersize=8, linestyle="none")
    ax.set_aspect("equal", adjustable="datalim")
    ax.autoscale_view()
    return ax
