"""The errors tamrel raises for input it refuses, each a ValueError that says
what was refused and where."""

from __future__ import annotations


class InvalidObstacleError(ValueError):
    """An obstacle that is not a convex polygon of three or more distinct,
    finite corners.

    ``index`` is its place in the list it came in (for GeoJSON, the polygon's
    place among all the polygons, ring by ring as they stand), ``reason`` why
    it was refused, without the index.
    """

    def __init__(self, message: str, index: int, reason: str) -> None:
        super().__init__(message)
        self.index = index
        self.reason = reason

    def __reduce__(self):
        return type(self), (str(self), self.index, self.reason)


class InvalidPointError(ValueError):
    """A start or a goal that is not a finite point or lies inside an obstacle
    (its boundary included).

    ``which`` is ``"start"`` or ``"goal"``; ``obstacle`` the index of the
    obstacle it lies in, or None for a point that is not finite; ``pair`` the
    index of the pair in :meth:`World.shortest_paths`, else None.
    """

    def __init__(self, message: str, which: str, obstacle: int | None = None, pair: int | None = None) -> None:
        super().__init__(message)
        self.which = which
        self.obstacle = obstacle
        self.pair = pair

    def __reduce__(self):
        return type(self), (str(self), self.which, self.obstacle, self.pair)


class WorldFileError(ValueError):
    """A world file or GeoJSON that is not one: the message names the source,
    where in it and what is wrong. A file the system will not read or write
    raises OSError instead (FileNotFoundError, PermissionError, ...)."""
