"""Grid maps in the benchmarks' text format: the grid reference held to hand-
worked lengths and to the general exact reference, then the library's reader
and shortest path held to the grid reference on one map of each kind (maze,
rooms, random, open, from bench/grid_maps.py) and on tiny maps whose cells
touch only at corners; never longer than the grid's own 8-way optimum.

The map files were made with `bench/grid_maps.py KIND W H SEED`: maze 25 25 3,
rooms 32 32 1, random 20 20 7, open 16 16 2."""

import math
import os
import random

import pytest

import tamrel
from exact_reference import ExactWorld
from grid_reference import GridMap

MAPS = os.path.join(os.path.dirname(__file__), "maps")
KINDS = ["maze", "rooms", "random", "open"]


def map_text(*rows):
    return f"type octile\nheight {len(rows)}\nwidth {len(rows[0])}\nmap\n" + "".join(row + "\n" for row in rows)


# (what, rows, start, goal, length worked by hand)
TINY = [
    ("nothing blocked", ["...", "...", "..."], (0.5, 0.5), (2.5, 2.5), 2 * math.sqrt(2)),
    ("two cells sharing a side", ["....", ".@@.", "...."], (2, 0.5), (2, 2.5), 1 + math.sqrt(5)),
    ("two cells meeting at a corner", ["....", "..@.", ".@..", "...."], (1.5, 1.5), (2.5, 2.5), 2 + math.sqrt(2)),
    ("a diagonal chain of cells", ["@...", ".@..", "..@.", "...@"], (3.5, 0.5), (0.5, 3.5), 2 + 2 * math.sqrt(6.5)),
    ("past one cell's corner", ["....", ".@..", "....", "...."], (0.5, 3.5), (3.5, 0.5), 3 * math.sqrt(2)),
    ("round a block of every blocking letter", [".G..", ".@OS", ".TW.", "...."], (0, 0.5), (4, 2.5),
     math.hypot(3, 0.5) + math.hypot(1, 1.5)),
]


@pytest.mark.parametrize("what, rows, start, goal, length", TINY, ids=[t[0] for t in TINY])
def test_the_grid_reference_on_tiny_maps_worked_by_hand(what, rows, start, goal, length):
    grid = GridMap(map_text(*rows))
    path, found = grid.shortest_path(start, goal)
    assert found == pytest.approx(length, rel=1e-12)
    assert path[0] == start and path[-1] == goal and grid.path_is_valid(path)
    assert sum(math.dist(a, b) for a, b in zip(path, path[1:])) == pytest.approx(length, rel=1e-12)


@pytest.mark.parametrize("seed", range(40))
def test_the_grid_reference_agrees_with_the_exact_reference_cell_by_cell(seed):
    rng = random.Random(seed)
    rows = ["".join("@" if rng.random() < 0.3 else "." for _ in range(5)) for _ in range(5)]
    grid = GridMap(map_text(*rows))
    exact = ExactWorld([[[(x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1)]] for x, y in sorted(grid.cells)])
    for _ in range(3):
        start, goal = [(rng.randint(0, 10) / 2, rng.randint(0, 10) / 2) for _ in range(2)]
        assert grid.in_interior(start) == exact.in_interior(start)
        if grid.in_interior(start) or grid.in_interior(goal):
            continue
        assert grid.shortest_length(start, goal) == pytest.approx(exact.shortest_length(start, goal), rel=1e-12)
        a, b = start, ((start[0] + goal[0]) / 2, goal[1])
        assert grid.segment_is_valid(a, b) == exact.segment_is_valid(a, b)


def check_library_path(world, grid, start, goal):
    """The library's path is valid on the grid, as short as the reference's
    and returns it."""
    expected = grid.shortest_length(start, goal)
    path, length = world.shortest_path(start, goal)
    if expected == math.inf:
        assert path is None and length == math.inf
        return length
    assert path is not None
    assert tuple(path[0]) == start and tuple(path[-1]) == goal
    assert grid.path_is_valid(path.tolist()), f"an invalid path: {path.tolist()}"
    assert length == pytest.approx(expected, rel=1e-12, abs=0)
    return length


@pytest.mark.parametrize("what, rows, start, goal, length", TINY, ids=[t[0] for t in TINY])
def test_the_library_on_tiny_maps(what, rows, start, goal, length):
    text = map_text(*rows)
    check_library_path(tamrel.World.from_grid_map(text), GridMap(text), start, goal)


@pytest.mark.parametrize("kind", KINDS)
def test_the_library_on_a_map_of_each_kind(kind):
    path = os.path.join(MAPS, f"{kind}.map")
    with open(path, encoding="utf-8") as source:
        grid = GridMap(source.read())
    world = tamrel.World.from_grid_map(path)
    rng = random.Random(kind)
    free = grid.free_cells()
    for _ in range(6):
        a, b = rng.choice(free), rng.choice(free)
        length = check_library_path(world, grid, (a[0] + 0.5, a[1] + 0.5), (b[0] + 0.5, b[1] + 0.5))
        assert length <= grid.octile_optimum(a, b) * (1 + 1e-12)
    # Ends on the cells' corners and sides, where pinches are.
    corners = [(x, y) for x in range(grid.width + 1) for y in range(grid.height + 1)
               if not grid.in_interior((x, y))]
    for _ in range(4):
        check_library_path(world, grid, tuple(map(float, rng.choice(corners))), tuple(map(float, rng.choice(corners))))


def test_the_library_reads_which_cells_are_blocked():
    rows = [".G..", ".@OS", ".TW.", "...."]
    world = tamrel.World.from_grid_map(map_text(*rows))
    grid = GridMap(map_text(*rows))
    for y, row in enumerate(rows):
        for x, _ in enumerate(row):
            assert (world.obstacle_at((x + 0.5, y + 0.5)) is not None) == grid.blocked(x, y)


@pytest.mark.parametrize("text", [
    "type octile\nheight 2\nwidth 2\nmap\n..\n",
    "type octile\nheight 1\nwidth 2\nmap\n...\n",
    "type octile\nheight 1\nwidth 2\nmap\n.x\n",
    "type octile\nheight 1\nwidth 2\n..\n",
    "height 1\nwidth 2\nmap\n..\n",
], ids=["a row short", "a row too long", "an unknown cell", "no map line", "no type line"])
def test_malformed_map_text_is_refused(text):
    with pytest.raises(tamrel.WorldFileError):
        tamrel.World.from_grid_map(text)
