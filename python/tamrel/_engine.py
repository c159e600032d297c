"""Where the package meets the extension's constructor and the parts of a
world it hands back as rings: the holes and the boundary."""

from __future__ import annotations

import numpy as np

from . import _tamrel
from ._shapes import Obstacles


def build(obstacles: Obstacles, boundary: np.ndarray | None, threads: int) -> _tamrel.World:
    """The extension's world of these obstacles, each an outline and its
    holes, inside the boundary (None: the plane)."""
    return _tamrel.World(obstacles.corners, obstacles.rings, obstacles.holes, boundary, threads)


def holes(world: _tamrel.World) -> list[list[np.ndarray]]:
    """Each obstacle's holes, each N x 2."""
    return world.holes()


def boundary(world: _tamrel.World) -> np.ndarray | None:
    """The boundary's corners, or None for a world on the whole plane."""
    return world.boundary()
