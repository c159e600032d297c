"""The shortest path against a plain check written here: every pair of nodes
tested for sight by brute force, with exact arithmetic, then Dijkstra; and
the plain cases: a straight line when nothing stands between, a corner on the
way, no path at all."""

import heapq
import math
import random
from fractions import Fraction

import numpy as np
import pytest

import tamrel


def orientation(a, b, c):
    """The sign of the turn a -> b -> c: 1 left, -1 right, 0 on one line,
    exactly (floats first, fractions where they cannot tell)."""
    turn = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    scale = abs(b[0] - a[0]) + abs(b[1] - a[1]) + abs(c[0] - a[0]) + abs(c[1] - a[1])
    if abs(turn) > 1e-9 * scale * scale:
        return 1 if turn > 0 else -1
    a, b, c = ([Fraction(v) for v in p] for p in (a, b, c))
    exact = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    return (exact > 0) - (exact < 0)


def strictly_between(a, b, p):
    """p, on the line through a and b, lies between them and is neither."""
    return p != a and p != b and min(a[0], b[0]) <= p[0] <= max(a[0], b[0]) \
        and min(a[1], b[1]) <= p[1] <= max(a[1], b[1])


def sees(a, b, polygons):
    """The segment a-b crosses no side of any polygon and passes through no
    corner that is not one of its ends."""
    for polygon in polygons:
        for k, c in enumerate(polygon):
            d = polygon[(k + 1) % len(polygon)]
            if orientation(a, b, c) * orientation(a, b, d) < 0 and orientation(c, d, a) * orientation(c, d, b) < 0:
                return False
            if orientation(a, b, c) == 0 and strictly_between(a, b, c):
                return False
    return True


def visibility_graph(polygons, start, goal):
    """Nodes (start, every corner, goal) and their links with costs: a corner
    joined to the two next to it and to no other corner of its polygon, every
    other pair joined when it sees."""
    nodes = [(start, None)] + [(corner, (i, k)) for i, polygon in enumerate(polygons)
                               for k, corner in enumerate(polygon)] + [(goal, None)]
    links = {n: {} for n in range(len(nodes))}
    for m in range(len(nodes)):
        for n in range(m + 1, len(nodes)):
            (a, of_a), (b, of_b) = nodes[m], nodes[n]
            if of_a and of_b and of_a[0] == of_b[0]:
                count = len(polygons[of_a[0]])
                joined = (of_a[1] - of_b[1]) % count in (1, count - 1)
            else:
                joined = sees(a, b, polygons)
            if joined:
                cost = math.dist(a, b)
                links[m][n] = links[n][m] = cost
    return [point for point, _ in nodes], links


def dijkstra(links, source, target):
    distances, previous, done = {source: 0.0}, {}, set()
    queue = [(0.0, source)]
    while queue:
        distance, node = heapq.heappop(queue)
        if node in done:
            continue
        done.add(node)
        if node == target:
            path = [node]
            while path[-1] != source:
                path.append(previous[path[-1]])
            return path[::-1], distance
        for other, cost in links[node].items():
            if distance + cost < distances.get(other, math.inf):
                distances[other] = distance + cost
                previous[other] = node
                heapq.heappush(queue, (distance + cost, other))
    return None, math.inf


def scattered_polygons(rng, count):
    """Convex polygons of 3 to 7 corners, one to a cell of a grid so that
    none touches another, corners at random angles on a circle."""
    polygons = []
    cells = rng.sample(range(36), count)
    for cell in cells:
        cx, cy = (cell % 6) * 50 - 125 + rng.uniform(-5, 5), (cell // 6) * 50 - 125 + rng.uniform(-5, 5)
        radius = rng.uniform(8, 20)
        angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(rng.randint(3, 7)))
        polygons.append([(cx + radius * math.cos(t), cy + radius * math.sin(t)) for t in angles])
    return polygons


def outside_point(rng, world):
    while True:
        point = (rng.uniform(-160, 160), rng.uniform(-160, 160))
        try:
            world.shortest_path(point, point)
            return point
        except tamrel.InvalidPointError:
            pass


def small_worlds():
    rng = random.Random(20261221)
    for count in (1, 3, 6, 10, 14):
        yield f"scattered {count}", scattered_polygons(rng, count)
    for seed in (3, 11, 29):
        yield f"seed {seed}", [polygon.tolist() for polygon in tamrel.World.random(seed).obstacles]


@pytest.mark.parametrize("name, polygons", list(small_worlds()))
def test_the_shortest_path_is_the_plain_checks(name, polygons):
    world = tamrel.World(polygons)
    corners = [[tuple(corner) for corner in polygon.tolist()] for polygon in world.obstacles]
    rng = random.Random(name)
    for _ in range(4):
        start, goal = outside_point(rng, world), outside_point(rng, world)
        nodes, links = visibility_graph(corners, start, goal)
        expected_nodes, expected_length = dijkstra(links, 0, len(nodes) - 1)
        path, length = world.shortest_path(start, goal)
        assert path.tolist() == [list(nodes[node]) for node in expected_nodes]
        assert length == pytest.approx(expected_length, rel=1e-12)


@pytest.mark.parametrize(
    "polygons, start, goal",
    [
        ([], (-3.5, 2), (1e6, -7e5)),
        ([[(0, 0), (10, 0), (10, 10), (0, 10)]], (-5, 11), (15, 11)),
        ([[(0, 0), (10, 0), (10, 10), (0, 10)], [(30, 30), (40, 30), (35, 40)]], (-5, -5), (50, -1)),
        ([[(-1e5, 3e5), (2e5, 3e5), (0, 4e5)]], (-1e6, 2.99e5), (1e6, 2.99e5)),
    ],
)
def test_a_straight_line_when_nothing_stands_between(polygons, start, goal):
    world = tamrel.World(polygons)
    path, length = world.shortest_path(start, goal)
    assert path.tolist() == [list(start), list(goal)]
    assert length == pytest.approx(math.dist(start, goal), rel=1e-15)
    assert world.shortest_paths([(start, goal)])[0][1] == length


def test_a_line_through_a_corner_steps_on_it():
    # The line from start to goal grazes the triangle's top corner: it is
    # no clear view, and the path goes by the corner, no longer for it.
    world = tamrel.World([[(0, 0), (10, 0), (5, 5)]])
    path, length = world.shortest_path((-5, 5), (15, 5))
    assert path.tolist() == [[-5, 5], [5, 5], [15, 5]]
    assert length == 20


def test_no_path_when_the_goal_is_walled_in():
    # Four overlapping walls around the goal.
    walls = [[(-10, -10), (10, -10), (10, -8), (-10, -8)], [(8, -10), (10, -10), (10, 10), (8, 10)],
             [(-10, 8), (10, 8), (10, 10), (-10, 10)], [(-10, -10), (-8, -10), (-8, 10), (-10, 10)]]
    world = tamrel.World(walls)
    path, length = world.shortest_path((-30, 0), (0, 0))
    assert path is None and length == math.inf
    assert world.shortest_paths(np.array([[(-30, 0), (0, 0)], [(1, 1), (0, 0)]]))[0] == (None, math.inf)
    inside, length = world.shortest_paths([((1, 1), (0, 0))])[0]
    assert inside.tolist() == [[1, 1], [0, 0]]
