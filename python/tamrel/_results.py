"""What a world answers beside its shortest paths: the greedy walk and the
graph, with numpy arrays of their nodes and links."""

from __future__ import annotations

from dataclasses import dataclass

import numpy as np


@dataclass(frozen=True, eq=False)
class GreedyRoute:
    """The greedy walk of the program's graph from a start toward a goal: from
    each node to the linked one nearest the goal (distances truncated to whole
    units, the first link winning a tie), as the Tamrel program walks it.

    Attributes:
        path: the walk's points, N x 2, from the start.
        nodes: the graph's node of each point (see :class:`Graph`).
        outcome: how it ended: ``"reached the goal"``, ``"nowhere to go"`` (a
            node with no link to step along) or ``"would walk back"`` (its
            best step leads back onto the walk).
        length: the sum of the lengths of its steps.
    """

    path: np.ndarray
    nodes: np.ndarray
    outcome: str
    length: float

    @property
    def reaches_goal(self) -> bool:
        """Whether the walk ended at the goal."""
        return self.outcome == "reached the goal"

    def __repr__(self) -> str:
        return f"GreedyRoute(outcome={self.outcome!r}, steps={len(self.path) - 1}, length={self.length!r})"


@dataclass(frozen=True, eq=False)
class Graph:
    """A world's graph for a start and a goal. Node 0 is the start, then every
    corner, obstacle by obstacle and corner by corner, the goal last.

    Attributes:
        nodes: each node's point, N x 2.
        obstacles: the obstacle each node is a corner of; -1 for the start and
            the goal.
        corners: which corner of its obstacle; 0 for the start, 1 for the goal.
        distances_to_goal: each node's straight-line distance to the goal.
        links: each connection once, M x 2, the lower node first, node by node
            in the order the program links them.
        costs: each link's cost, the distance between its ends.
        rule: ``"visibility"`` (the start and the goal joined when they see
            each other) or ``"program"`` (never joined to each other).
    """

    nodes: np.ndarray
    obstacles: np.ndarray
    corners: np.ndarray
    distances_to_goal: np.ndarray
    links: np.ndarray
    costs: np.ndarray
    rule: str

    @property
    def start(self) -> int:
        """The start's node: 0."""
        return 0

    @property
    def goal(self) -> int:
        """The goal's node: the last."""
        return len(self.nodes) - 1

    def to_networkx(self):
        """The graph as an undirected ``networkx.Graph``: node i with ``pos``
        (x, y), ``obstacle``, ``corner`` and ``distance_to_goal``, each link an
        edge with its cost as ``weight``; the graph's ``rule`` in its
        attributes. Needs networkx, which is imported only here."""
        try:
            import networkx
        except ImportError as missing:
            raise ImportError(
                "Graph.to_networkx() needs networkx, which is not installed "
                "(on Debian: apt install python3-networkx)"
            ) from missing
        graph = networkx.Graph(rule=self.rule)
        points = self.nodes.tolist()
        obstacles = self.obstacles.tolist()
        corners = self.corners.tolist()
        distances = self.distances_to_goal.tolist()
        graph.add_nodes_from(
            (node, {"pos": tuple(points[node]), "obstacle": obstacles[node], "corner": corners[node],
                    "distance_to_goal": distances[node]})
            for node in range(len(points))
        )
        graph.add_weighted_edges_from(
            (int(a), int(b), cost) for (a, b), cost in zip(self.links.tolist(), self.costs.tolist())
        )
        return graph

    def __repr__(self) -> str:
        return f"Graph(rule={self.rule!r}, nodes={len(self.nodes)}, links={len(self.links)})"
