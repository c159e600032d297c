"""World.plot with matplotlib: the Axes it draws on, every obstacle filled
with its holes open, paths in each shape shortest_path, shortest_paths and
greedy_route give them, the ends marked."""

import sys

import numpy as np
import pytest

import tamrel

matplotlib = pytest.importorskip("matplotlib")
matplotlib.use("Agg")
pyplot = pytest.importorskip("matplotlib.pyplot")

SQUARE = [[0.0, 0.0], [10.0, 0.0], [10.0, 10.0], [0.0, 10.0]]
TRIANGLE = [[20.0, 0.0], [30.0, 0.0], [25.0, 8.0]]
WORLD = tamrel.World([SQUARE, TRIANGLE])
START, GOAL = (-5, 5), (40, 5)


@pytest.fixture
def axes():
    figure, ax = pyplot.subplots()
    yield ax
    pyplot.close(figure)


def drawn_lines(ax):
    return [line.get_xydata().tolist() for line in ax.lines]


def test_the_obstacles_are_filled_patches_of_their_corners(axes):
    assert WORLD.plot(axes) is axes
    assert len(axes.patches) == 2
    for patch, corners in zip(axes.patches, (SQUARE, TRIANGLE)):
        vertices = patch.get_path().vertices.tolist()
        assert vertices[:-1] == corners and vertices[-1] == corners[0]
        assert patch.get_fill()
    x_low, x_high = axes.get_xlim()
    assert x_low <= 0 and x_high >= 30


PATH, LENGTH = WORLD.shortest_path(START, GOAL)
ROUTE = WORLD.greedy_route(START, GOAL)
PATHS = {
    "an N x 2 array": (PATH, [PATH.tolist()]),
    "a (path, length)": ((PATH, LENGTH), [PATH.tolist()]),
    "a list of (path, length), one missing": ([(PATH, LENGTH), (None, float("inf")), (PATH[::-1], LENGTH)],
                                             [PATH.tolist(), PATH[::-1].tolist()]),
    "shortest_paths' list": (WORLD.shortest_paths([(START, GOAL), ((-5, -8), (40, 9))]),
                             [WORLD.shortest_path(START, GOAL)[0].tolist(),
                              WORLD.shortest_path((-5, -8), (40, 9))[0].tolist()]),
    "a path of tuples": ([(-5, 5), (0, 10), (3, 12)], [[[-5, 5], [0, 10], [3, 12]]]),
    "a greedy route": (ROUTE, [ROUTE.path.tolist()]),
    "an N x M x 2 array": (np.array([PATH[:2], PATH[-2:]]), [PATH[:2].tolist(), PATH[-2:].tolist()]),
    "nothing": (None, []),
}


@pytest.mark.parametrize("name", PATHS)
def test_paths_are_drawn_in_every_shape(axes, name):
    given, expected = PATHS[name]
    WORLD.plot(axes, paths=given)
    assert drawn_lines(axes) == expected


def test_the_ends_are_marked(axes):
    WORLD.plot(axes, start=START, goal=GOAL)
    assert drawn_lines(axes) == [[list(START)], [list(GOAL)]]


def test_without_an_axes_it_draws_on_the_current_one():
    figure, ax = pyplot.subplots()
    try:
        assert WORLD.plot() is ax
        assert len(ax.patches) == 2
    finally:
        pyplot.close(figure)


def test_a_hole_is_open_in_its_obstacle(axes):
    hole = [[2.0, 2.0], [4.0, 2.0], [4.0, 4.0], [2.0, 4.0]]
    world = tamrel.World([{"type": "Polygon", "coordinates": [SQUARE + SQUARE[:1], hole + hole[:1]]}])
    world.plot(axes)
    # What the figure shows: the obstacle's colour in its solid part, the
    # background's in its hole.
    figure = axes.figure
    figure.canvas.draw()
    pixels = np.asarray(figure.canvas.buffer_rgba())
    height = pixels.shape[0]

    def colour_at(point):
        x, y = axes.transData.transform(point)
        return tuple(pixels[int(height - y), int(x)])

    background = tuple(round(255 * part) for part in matplotlib.colors.to_rgba(axes.get_facecolor()))
    assert colour_at((1, 1)) != background
    assert colour_at((3, 3)) == background


@pytest.mark.parametrize("paths", ["path", 5, {"a": 1}])
def test_paths_of_another_kind_are_refused(axes, paths):
    with pytest.raises(TypeError, match="paths must be a path, a \\(path, length\\), a GreedyRoute or a list"):
        WORLD.plot(axes, paths=paths)


def test_without_matplotlib_plot_says_what_to_install(monkeypatch):
    for name in ("matplotlib", "matplotlib.path", "matplotlib.patches", "matplotlib.pyplot"):
        monkeypatch.setitem(sys.modules, name, None)
    with pytest.raises(ImportError, match="needs matplotlib, which is not installed .*python3-matplotlib"):
        WORLD.plot()
