# The types of the tamrel package, for type checkers and editors.
import os
from decimal import Decimal
from fractions import Fraction
from typing import Any, Callable, Literal, Mapping, Sequence, Union

import numpy as np
import numpy.typing as npt

__version__: str
__all__: list[str]

_Number = Union[int, float, Fraction, Decimal, np.integer, np.floating]
_PointLike = Union[tuple[_Number, _Number], Sequence[_Number], npt.NDArray[Any]]
_PolygonLike = Union[Sequence[_PointLike], npt.NDArray[Any]]
# A GeoJSON dict, or anything with __geo_interface__ (Shapely, GeoPandas).
_GeoLike = Union[Mapping[str, Any], Any]
_ObstaclesLike = Union[Sequence[Union[_PolygonLike, _GeoLike]], npt.NDArray[Any], _GeoLike]
_PathsLike = Union[_Path, tuple[_Path | None, float], "GreedyRoute", Sequence[Any], None]
_PairsLike = Union[Sequence[tuple[_PointLike, _PointLike]], Sequence[Sequence[_PointLike]], npt.NDArray[Any]]
_PathLike = Union[str, bytes, os.PathLike[str], os.PathLike[bytes]]
_Path = npt.NDArray[np.float64]
_Outcome = Literal["goal", "nowhere to go", "would walk back"]
_Rule = Literal["visibility", "program"]

class InvalidObstacleError(ValueError):
    index: int
    reason: str
    def __init__(self, message: str, index: int, reason: str) -> None: ...

class InvalidPointError(ValueError):
    which: Literal["start", "goal"]
    obstacle: int | None
    pair: int | None
    def __init__(self, message: str, which: str, obstacle: int | None = ..., pair: int | None = ...) -> None: ...

class WorldFileError(ValueError): ...

class GreedyRoute:
    path: _Path
    nodes: npt.NDArray[np.intp]
    outcome: _Outcome
    length: float
    def __init__(self, path: _Path, nodes: npt.NDArray[np.intp], outcome: _Outcome, length: float) -> None: ...
    @property
    def reaches_goal(self) -> bool: ...

class Graph:
    nodes: _Path
    obstacles: npt.NDArray[np.intp]
    corners: npt.NDArray[np.intp]
    distances_to_goal: npt.NDArray[np.float64]
    links: npt.NDArray[np.intp]
    costs: npt.NDArray[np.float64]
    rule: _Rule
    def __init__(
        self,
        nodes: _Path,
        obstacles: npt.NDArray[np.intp],
        corners: npt.NDArray[np.intp],
        distances_to_goal: npt.NDArray[np.float64],
        links: npt.NDArray[np.intp],
        costs: npt.NDArray[np.float64],
        rule: _Rule,
    ) -> None: ...
    @property
    def start(self) -> int: ...
    @property
    def goal(self) -> int: ...
    def to_networkx(self) -> Any: ...

class World:
    def __init__(
        self, obstacles: _ObstaclesLike, *, boundary: _PolygonLike | _GeoLike | None = ..., threads: int = ...
    ) -> None: ...
    @classmethod
    def from_grid_map(cls, path_or_text: str | _PathLike, *, threads: int = ...) -> World: ...
    @classmethod
    def random(cls, seed: int, size: tuple[int, int] | None = ..., regenerations: int = ...) -> World: ...
    @classmethod
    def from_geojson(cls, obj: dict[str, Any] | str | bytes | Any, *, threads: int = ...) -> World: ...
    @classmethod
    def load(cls, path: _PathLike, *, threads: int = ...) -> World: ...
    def save(self, path: _PathLike) -> None: ...
    def to_geojson(self) -> dict[str, Any]: ...
    @property
    def __geo_interface__(self) -> dict[str, Any]: ...
    @property
    def obstacles(self) -> list[_Path]: ...
    @property
    def holes(self) -> list[list[_Path]]: ...
    @property
    def boundary(self) -> _Path | None: ...
    @property
    def size(self) -> tuple[int, int]: ...
    @property
    def start(self) -> tuple[float, float]: ...
    @property
    def goal(self) -> tuple[float, float]: ...
    @property
    def cursor(self) -> tuple[float, float]: ...
    def shortest_path(self, start: _PointLike, goal: _PointLike) -> tuple[_Path | None, float]: ...
    def shortest_paths(
        self, pairs: _PairsLike, *, threads: int = ..., progress: Callable[[int, int], object] | None = ...
    ) -> list[tuple[_Path | None, float]]: ...
    def obstacle_at(self, point: _PointLike) -> int | None: ...
    def nearest_free_point(self, point: _PointLike) -> tuple[float, float]: ...
    def greedy_route(self, start: _PointLike, goal: _PointLike) -> GreedyRoute: ...
    def graph(self, start: _PointLike, goal: _PointLike, rule: _Rule = ...) -> Graph: ...
    def png(
        self,
        start: _PointLike | None = ...,
        goal: _PointLike | None = ...,
        *,
        cursor: _PointLike | None = ...,
        overlay: Literal["shortest"] | None = ...,
        walk_steps: int | None = ...,
    ) -> bytes: ...
    def plot(
        self,
        ax: Any = ...,
        *,
        paths: _PathsLike = ...,
        start: _PointLike | None = ...,
        goal: _PointLike | None = ...,
    ) -> Any: ...
    def _repr_png_(self) -> bytes: ...
