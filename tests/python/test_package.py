"""The package as a Python user meets it: a docstring on every name, a stub
that types every name the package has, the examples of its docstring, of
the README and of docs/python.md as written, and the graph handed to
networkx whole."""

import ast
import doctest
import math
import os
import pathlib
import re
import shutil
import subprocess
import sys

import pytest

import tamrel

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"


def public_names(cls):
    return {name for name in vars(cls) if not name.startswith("_") or name in ("__geo_interface__", "_repr_png_")}


def stub_classes():
    stub = pathlib.Path(tamrel.__file__).with_name("__init__.pyi")
    tree = ast.parse(stub.read_text())
    return {node.name: {item.name if isinstance(item, (ast.FunctionDef,)) else item.target.id
                        for item in node.body if isinstance(item, (ast.FunctionDef, ast.AnnAssign))}
            for node in tree.body if isinstance(node, ast.ClassDef)}


def test_every_public_name_has_a_docstring():
    assert tamrel.__doc__
    for name in tamrel.__all__:
        cls = getattr(tamrel, name)
        assert cls.__doc__, name
        for member in public_names(cls):
            value = getattr(cls, member)
            if callable(value) or isinstance(value, property):
                assert value.__doc__, f"{name}.{member}"


def test_the_stub_types_every_public_name():
    stubbed = stub_classes()
    assert set(stubbed) == set(tamrel.__all__)
    for name in tamrel.__all__:
        cls = getattr(tamrel, name)
        runtime = public_names(cls) | set(getattr(cls, "__dataclass_fields__", {}))
        missing = runtime - stubbed[name]
        assert not missing, f"{name}: the stub lacks {sorted(missing)}"
        assert stubbed[name] - {"__init__"} <= runtime | {"index", "reason", "which", "obstacle", "pair"}


def test_the_package_docstring_runs_as_written():
    assert doctest.testmod(tamrel, raise_on_error=True).attempted > 0


@pytest.mark.parametrize("page", [README, README.with_name("docs") / "python.md"], ids=lambda page: page.name)
def test_the_python_examples_of_the_pages_run_as_written(page):
    blocks = re.findall(r"```python\n(.*?)```", page.read_text(), re.S)
    assert blocks, f"{page.name} shows a Python example"
    for block in blocks:
        exec(compile(block, str(page), "exec"), {})


def test_the_graph_goes_to_networkx_whole():
    networkx = pytest.importorskip("networkx")
    world = tamrel.World.random(7)
    start, goal = (-250, 40), (180, -60)
    graph = world.graph(start, goal)
    converted = graph.to_networkx()
    assert converted.graph["rule"] == "visibility"
    assert converted.number_of_nodes() == len(graph.nodes)
    assert sorted(converted.edges()) == sorted(map(tuple, graph.links.tolist()))
    assert converted.nodes[graph.goal]["pos"] == tuple(graph.nodes[-1])
    assert converted.nodes[1]["obstacle"] == graph.obstacles[1]
    assert converted.nodes[graph.start]["distance_to_goal"] == graph.distances_to_goal[0]
    path, length = world.shortest_path(start, goal)
    nodes = networkx.dijkstra_path(converted, graph.start, graph.goal)
    assert [converted.nodes[node]["pos"] for node in nodes] == [tuple(point) for point in path.tolist()]
    assert networkx.path_weight(converted, nodes, "weight") == pytest.approx(length, rel=1e-12)


def test_without_networkx_to_networkx_says_what_to_install(monkeypatch):
    monkeypatch.setitem(sys.modules, "networkx", None)
    graph = tamrel.World([]).graph((0, 0), (1, 1))
    with pytest.raises(ImportError, match="needs networkx, which is not installed .*python3-networkx"):
        graph.to_networkx()


def import_from_copy(tmp_path, rename=None, *flags):
    """Imports a copy of the installed package in a fresh interpreter, its
    extension renamed as `rename` says; what the import printed on error."""
    copy = tmp_path / "tamrel"
    shutil.copytree(pathlib.Path(tamrel.__file__).parent, copy, ignore=shutil.ignore_patterns("__pycache__"))
    if rename:
        (extension,) = copy.glob("_tamrel.*.so")
        extension.rename(copy / rename)
    ran = subprocess.run([sys.executable, *flags, "-c", "import tamrel"], capture_output=True, text=True,
                         env={**os.environ, "PYTHONPATH": str(tmp_path)}, cwd=tmp_path)
    return ran.returncode, ran.stderr


def test_an_extension_for_another_python_is_refused_by_name(tmp_path):
    code, told = import_from_copy(tmp_path, "_tamrel.cpython-399-x86_64-linux-gnu.so")
    assert code != 0
    assert "ImportError: tamrel's extension _tamrel.cpython-399-x86_64-linux-gnu.so" in told
    assert f"was built for another Python than {sys.executable}" in told
    assert "-DPython3_EXECUTABLE=" in told


def test_an_interpreter_without_numpy_is_told_so(tmp_path):
    # -S leaves out the site folders, where numpy is.
    code, told = import_from_copy(tmp_path, None, "-S")
    assert code != 0
    assert f"ImportError: tamrel needs numpy, which {sys.executable}" in told
    assert "--system-site-packages" in told


def test_the_copy_itself_imports(tmp_path):
    assert import_from_copy(tmp_path) == (0, "")


def test_the_results_tell_what_they_are():
    world = tamrel.World([[(0, 0), (10, 0), (10, 10), (0, 10)]])
    assert repr(world) == "<tamrel.World: 1 obstacles, 664 x 339>"
    route = world.greedy_route((-5, 5), (15, 5))
    assert route.outcome in ("goal", "nowhere to go", "would walk back")
    assert route.reaches_goal == (route.outcome == "goal")
    assert route.length == pytest.approx(sum(math.dist(a, b) for a, b in zip(route.path, route.path[1:])))
    assert repr(route).startswith("GreedyRoute(outcome=")
    assert repr(world.graph((-5, 5), (15, 5))) == "Graph(rule='visibility', nodes=6, links=8)"
