"""Worlds through pickle, copy and multiprocessing: the same obstacles, the
same size, start, goal and cursor, the same answers, to the bit."""

import copy
import json
import math
import multiprocessing
import pickle

import pytest

import tamrel

SQUARE = [[0.0, 0.0], [10.0, 0.0], [10.0, 10.0], [0.0, 10.0]]
HEXAGON = [[40 + 7 * math.cos(k * math.pi / 3 + 0.1), 3 + 7 * math.sin(k * math.pi / 3 + 0.1)] for k in range(6)]
PAIRS = [((-5, 5), (60, 5)), ((15, -3), (15, 30)), ((-1, -1), (49, 3)), ((-250, 40), (180, -60))]


def loaded_world(tmp_path):
    """A world whose size, start, goal and cursor are a file's, not the
    program's."""
    file = tmp_path / "world.json"
    file.write_text(json.dumps({"polygons": [SQUARE, HEXAGON], "start": [-120.25, 5], "goal": [130, -40.5],
                                "cursor": [9, -3], "size": [500, 300]}))
    return tamrel.World.load(file)


WORLDS = {
    "built": lambda tmp_path: tamrel.World([SQUARE, HEXAGON[::-1]]),
    "seeded": lambda tmp_path: tamrel.World.random(2372, size=(900, 500), regenerations=2),
    "loaded": loaded_world,
}
COPIES = {
    "pickle": lambda world: pickle.loads(pickle.dumps(world)),
    "pickle protocol 2": lambda world: pickle.loads(pickle.dumps(world, protocol=2)),
    "deepcopy": copy.deepcopy,
    "copy": copy.copy,
}


def told(world):
    paths = [world.shortest_path(*pair) for pair in PAIRS]
    return ([corners.tolist() for corners in world.obstacles], world.size, world.start, world.goal, world.cursor,
            [(path.tolist(), length) for path, length in paths], world.png())


@pytest.mark.parametrize("how", COPIES)
@pytest.mark.parametrize("kind", WORLDS)
def test_a_copied_world_is_the_world(tmp_path, kind, how):
    world = WORLDS[kind](tmp_path)
    again = COPIES[how](world)
    assert isinstance(again, tamrel.World)
    assert told(again) == told(world)


def test_a_loaded_world_keeps_its_own_points_through_pickle(tmp_path):
    again = pickle.loads(pickle.dumps(loaded_world(tmp_path)))
    assert (again.size, again.start, again.goal, again.cursor) == ((500, 300), (-120.25, 5), (130, -40.5), (9, -3))
    assert [corners.tolist() for corners in again.obstacles] == [SQUARE, HEXAGON]


@pytest.mark.parametrize("how", COPIES)
def test_a_world_of_holes_and_a_boundary_is_copied_whole(how):
    donut = {"type": "Polygon", "coordinates": [SQUARE + SQUARE[:1], [[2, 2], [8, 2], [8, 8], [2, 8], [2, 2]]]}
    bend = [[20, 0], [30, 0], [30, 10], [25, 3], [20, 10]]
    world = tamrel.World([donut, bend], boundary=[[-50, -50], [80, -50], [80, 60], [-50, 60]])
    again = COPIES[how](world)
    assert [corners.tolist() for corners in again.obstacles] == [corners.tolist() for corners in world.obstacles]
    assert [[hole.tolist() for hole in holes] for holes in again.holes] == \
        [[hole.tolist() for hole in holes] for holes in world.holes]
    assert again.boundary.tolist() == world.boundary.tolist()
    for start, goal in [((5, 5), (25, 8)), ((-40, -40), (70, 50)), ((3, 3), (-10, 20))]:
        path, length = world.shortest_path(start, goal)
        copied_path, copied_length = again.shortest_path(start, goal)
        assert (copied_path is None) == (path is None) and copied_length == length
        if path is not None:
            assert copied_path.tolist() == path.tolist()


def length_between(world, start, goal):
    return world.shortest_path(start, goal)[1]


def test_worlds_cross_to_other_processes():
    world = tamrel.World([SQUARE, HEXAGON])
    with multiprocessing.get_context("spawn").Pool(2) as pool:
        lengths = pool.starmap(length_between, [(world, start, goal) for start, goal in PAIRS])
    assert lengths == [world.shortest_path(*pair)[1] for pair in PAIRS]
