"""Worlds on threads: two worlds built and asked in two threads at once give
what each gives alone, one world asked from many threads gives what it gives
on one, and shortest_paths on every core gives shortest_path pair by pair."""

import math
import random
import threading

import numpy as np
import pytest

import tamrel


def grid_world(seed, columns):
    """Convex polygons one to a cell of a grid: a world large enough that two
    builds overlap in time."""
    rng = random.Random(seed)
    polygons = []
    for row in range(columns):
        for column in range(columns):
            cx, cy = column * 40 - columns * 20, row * 40 - columns * 20
            radius = rng.uniform(6, 15)
            angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(rng.randint(3, 6)))
            polygons.append([(cx + radius * math.cos(t), cy + radius * math.sin(t)) for t in angles])
    return polygons


def answers(world, pairs):
    """Everything the world tells of the pairs, as plain values."""
    told = []
    for start, goal in pairs:
        path, length = world.shortest_path(start, goal)
        route = world.greedy_route(start, goal)
        graph = world.graph(start, goal)
        told.append((path.tolist(), length, route.path.tolist(), route.outcome, graph.links.tolist(),
                     graph.costs.tolist()))
    return told


def corner_pairs(columns, count, seed):
    """Points between the grid's cells, where no polygon reaches."""
    rng = random.Random(seed)
    between = lambda: (rng.randrange(columns) * 40 - columns * 20 + 20, rng.randrange(columns) * 40 - columns * 20 + 20)
    return [(between(), between()) for _ in range(count)]


def run_together(tasks):
    """Runs each task on a thread of its own, all let go at once; their
    results, or the first error."""
    barrier = threading.Barrier(len(tasks))
    results = [None] * len(tasks)
    errors = []

    def run(k):
        try:
            barrier.wait()
            results[k] = tasks[k]()
        except BaseException as error:
            errors.append(error)

    threads = [threading.Thread(target=run, args=(k,)) for k in range(len(tasks))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    if errors:
        raise errors[0]
    return results


def test_two_worlds_in_two_threads_give_what_each_gives_alone():
    cases = [(grid_world(1, 14), corner_pairs(14, 20, 1)), (grid_world(2, 12), corner_pairs(12, 20, 2))]
    alone = [answers(tamrel.World(polygons, threads=1), pairs) for polygons, pairs in cases]
    together = run_together([lambda p=polygons, q=pairs: answers(tamrel.World(p, threads=1), q)
                             for polygons, pairs in cases])
    assert together == alone


def test_one_world_asked_from_many_threads_gives_what_it_gives_on_one():
    world = tamrel.World(grid_world(3, 10))
    pairs = corner_pairs(10, 12, 3)
    alone = answers(world, pairs)
    together = run_together([lambda: answers(world, pairs) for _ in range(6)])
    assert together == [alone] * 6


def test_shortest_paths_on_every_core_give_shortest_path_pair_by_pair():
    pairs = corner_pairs(10, 200, 4)
    # One pair no path reaches: the goal walled in by four walls.
    walls = [[(-400, -400), (-380, -400), (-380, -300), (-400, -300)],
             [(-320, -400), (-300, -400), (-300, -300), (-320, -300)],
             [(-400, -400), (-300, -400), (-300, -390), (-400, -390)],
             [(-400, -310), (-300, -310), (-300, -300), (-400, -300)]]
    world = tamrel.World(grid_world(4, 10) + walls)
    pairs.append(((0, -500), (-350, -350)))
    one_by_one = [world.shortest_path(start, goal) for start, goal in pairs]
    assert one_by_one[-1] == (None, math.inf)
    for threads in (1, 0, 7):
        for given in (pairs, np.array(pairs), iter(pairs)):
            many = world.shortest_paths(given, threads=threads)
            assert len(many) == len(pairs)
            for (path, length), (expected_path, expected_length) in zip(many, one_by_one):
                assert length == expected_length
                assert (path is None and expected_path is None) or np.array_equal(path, expected_path)
    assert world.shortest_paths([]) == []


def test_the_refused_pair_told_is_the_lowest_whatever_the_threads_order():
    world = tamrel.World(grid_world(5, 6))
    pairs = corner_pairs(6, 3000, 5)
    inside = tuple(world.obstacles[4][0] * 0.5 + world.obstacles[4][1] * 0.25 + world.obstacles[4][2] * 0.25)
    for refused in (2999, 1700, 400):
        pairs[refused] = (pairs[refused][0], inside)
        for threads in (2, 15):
            with pytest.raises(tamrel.InvalidPointError) as raised:
                world.shortest_paths(pairs, threads=threads)
            assert (raised.value.pair, raised.value.which, raised.value.obstacle) == (refused, "goal", 4)
            assert str(raised.value).startswith(f"pair {refused}: the goal")
