"""Where the package meets the extension's constructor and the parts of a
world that not every build of it has: holes and a boundary. An extension
that has them says so with World.holes; one without builds convex outlines
alone, and a world asked for more is refused here by name."""

from __future__ import annotations

import numpy as np

from . import _tamrel
from ._errors import InvalidObstacleError
from ._shapes import Obstacles

TAKES_RINGS = hasattr(_tamrel.World, "holes")


def build(obstacles: Obstacles, boundary: np.ndarray | None, threads: int) -> _tamrel.World:
    """The extension's world of these obstacles, each an outline and its
    holes, inside the boundary (None: the plane)."""
    if TAKES_RINGS:
        return _tamrel.World(obstacles.corners, obstacles.rings, obstacles.holes, boundary, threads)
    holed = np.flatnonzero(obstacles.holes)
    if holed.size:
        index = int(holed[0])
        reason = "it has holes, and this build of tamrel takes obstacles without holes only"
        raise InvalidObstacleError(f"obstacle {index}: {reason}", index, reason)
    if boundary is not None:
        raise ValueError("a boundary: this build of tamrel takes worlds on the whole plane only")
    return _tamrel.World(obstacles.corners, obstacles.rings, threads)


def holes(world: _tamrel.World) -> list[list[np.ndarray]]:
    """Each obstacle's holes, each N x 2."""
    if TAKES_RINGS:
        return world.holes()
    return [[] for _ in range(world.obstacle_count())]


def boundary(world: _tamrel.World) -> np.ndarray | None:
    """The boundary's corners, or None for a world on the whole plane."""
    return world.boundary() if TAKES_RINGS else None
