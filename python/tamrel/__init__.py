"""Tamrel: worlds of convex obstacles, their visibility graph built once and
asked many times, the exact shortest path between any two points (one, or
many on every core), the greedy walk as the Tamrel program walks it, and the
program's picture of a world.

    >>> import tamrel
    >>> world = tamrel.World([[(0, 0), (10, 0), (10, 10), (0, 10)]])
    >>> path, length = world.shortest_path((-5, 5), (15, 5))
    >>> path.tolist()
    [[-5.0, 5.0], [0.0, 0.0], [10.0, 0.0], [15.0, 5.0]]
    >>> round(length, 6)
    24.142136

Obstacles are convex polygons; non-convex obstacles and holes are not
supported yet. Coordinates are IEEE doubles used exactly as given: the same
world gives the same paths, to the last bit, on every machine.
"""

from . import _interpreter

_interpreter.check()

from ._errors import InvalidObstacleError, InvalidPointError, WorldFileError
from ._results import GreedyRoute, Graph
from ._tamrel import __version__
from ._world import World

__all__ = ["World", "GreedyRoute", "Graph", "InvalidObstacleError", "InvalidPointError", "WorldFileError"]

# The names show where a user finds them: tamrel.World, not tamrel._world.World.
for _public in (World, GreedyRoute, Graph, InvalidObstacleError, InvalidPointError, WorldFileError):
    _public.__module__ = __name__
del _public, _interpreter
