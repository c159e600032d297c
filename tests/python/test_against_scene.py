"""The module against the built tamrel-scene for the same worlds: the
program's graph against --json's nodes and links, the greedy route against
its route, and png() against --png, byte for byte."""

import json

import numpy as np
import pytest

import tamrel

# Seeds of the program's worlds: a few at random, and 2372, the one of seeds
# 1 to 3,000 whose graph has the most connections.
SEEDS = [1, 7, 42, 1234, 2372]


def scene_json(scene, tmp_path, *arguments):
    output = tmp_path / "scene.json"
    scene(*arguments, "--json", output)
    return json.loads(output.read_text())


def expected_links(described):
    """Each connection of --json's per-node link lists once, the lower node
    first, node by node in the order they are listed."""
    links, costs = [], []
    for node, listed in enumerate(described["links"]):
        for link in listed:
            if link["target"] > node:
                links.append((node, link["target"]))
                costs.append(link["cost"])
    return links, costs


def assert_graph_matches(graph, described):
    nodes = described["nodes"]
    assert graph.nodes.tolist() == [[node["x"], node["y"]] for node in nodes]
    assert graph.obstacles.tolist() == [node["poly"] for node in nodes]
    assert graph.corners.tolist() == [node["vertex"] for node in nodes]
    assert graph.distances_to_goal.tolist() == [node["h"] for node in nodes]
    links, costs = expected_links(described)
    assert graph.links.tolist() == [list(link) for link in links]
    assert graph.costs.tolist() == costs


def assert_route_matches(route, graph, described):
    assert route.nodes.tolist() == described["route"]
    assert route.path.tolist() == graph.nodes[route.nodes].tolist()
    assert route.reaches_goal == described["routeReachesGoal"]
    assert route.length == described["routeLength"]


@pytest.mark.parametrize("seed", SEEDS)
def test_a_seeded_world_is_tamrel_scenes(scene, tmp_path, seed):
    described = scene_json(scene, tmp_path, "--seed", seed)
    world = tamrel.World.random(seed)
    assert [polygon.tolist() for polygon in world.obstacles] == described["polygons"]
    start, goal = tuple(described["start"]), tuple(described["goal"])
    assert (world.start, world.goal) == (start, goal)
    graph = world.graph(start, goal, rule="program")
    assert_graph_matches(graph, described)
    assert_route_matches(world.greedy_route(start, goal), graph, described)


@pytest.mark.parametrize(
    "seed, size, regenerations, start, goal",
    [
        (7, (664, 339), 3, (-230, -80), (250, 10)),
        (99, (400, 300), 0, (-150.5, -100.25), (150, 120)),
        (2372, (1000, 800), 1, (0, 350), (0, -350)),
    ],
)
def test_other_sizes_presses_and_ends_are_tamrel_scenes(scene, tmp_path, seed, size, regenerations, start, goal):
    described = scene_json(
        scene, tmp_path, "--seed", seed, "--size", f"{size[0]}x{size[1]}", "--regenerations", regenerations,
        "--start", f"{start[0]},{start[1]}", "--goal", f"{goal[0]},{goal[1]}",
    )
    world = tamrel.World.random(seed, size=size, regenerations=regenerations)
    assert world.size == size
    graph = world.graph(start, goal, rule="program")
    assert_graph_matches(graph, described)
    assert_route_matches(world.greedy_route(start, goal), graph, described)


def test_a_loaded_world_is_tamrel_scenes(scene, tmp_path):
    file = tmp_path / "world.json"
    file.write_text(json.dumps({
        "polygons": [[[-100, -50], [-20, -60], [-40, 30]], [[10, -80], [90, -70], [95, 20], [30, 40]],
                     [[-30, 60], [40, 70], [0, 110]]],
        "start": [-200, 10], "goal": [200, 30], "cursor": [12, -7], "size": [500, 300],
    }))
    described = scene_json(scene, tmp_path, "--world", file)
    world = tamrel.World.load(file)
    graph = world.graph(world.start, world.goal, rule="program")
    assert_graph_matches(graph, described)
    assert_route_matches(world.greedy_route(world.start, world.goal), graph, described)


def test_the_visibility_rule_joins_start_and_goal_in_clear_view(scene, tmp_path):
    # Seed 7's start and goal, moved above the obstacles where they see each
    # other: the program never joins them, the tangent graph does.
    start, goal = (-300, 160), (300, 160)
    described = scene_json(scene, tmp_path, "--seed", 7, "--start", "-300,160", "--goal", "300,160")
    world = tamrel.World.random(7)
    visibility = world.graph(start, goal)
    links, _ = expected_links(described)
    assert (0, len(described["nodes"]) - 1) not in links
    assert (0, len(visibility.nodes) - 1) in map(tuple, visibility.links.tolist())


@pytest.mark.parametrize("seed", SEEDS)
def test_the_picture_of_a_seeded_world_is_tamrel_scenes(scene, tmp_path, seed):
    picture = tmp_path / "scene.png"
    scene("--seed", seed, "--png", picture)
    world = tamrel.World.random(seed)
    assert world.png() == picture.read_bytes()
    assert world._repr_png_() == picture.read_bytes()


@pytest.mark.parametrize(
    "flags, keywords",
    [
        (["--start", "-250,40", "--goal", "180,-60"], {"start": (-250, 40), "goal": (180, -60)}),
        (["--cursor", "37,-12"], {"cursor": (37, -12)}),
        (["--overlay", "shortest"], {"overlay": "shortest"}),
        (["--walk-steps", "1"], {"walk_steps": 1}),
        (["--start", "10,10", "--goal", "-310,150", "--overlay", "shortest"],
         {"start": (10, 10), "goal": (-310, 150), "overlay": "shortest"}),
    ],
)
def test_the_picture_with_ends_cursor_and_overlays_is_tamrel_scenes(scene, tmp_path, flags, keywords):
    picture = tmp_path / "scene.png"
    scene("--seed", 2372, *flags, "--png", picture)
    assert tamrel.World.random(2372).png(**keywords) == picture.read_bytes()


def test_the_picture_of_a_loaded_world_is_tamrel_scenes(scene, tmp_path):
    # Its size, start, goal and cursor are the file's.
    file = tmp_path / "world.json"
    tamrel.World.random(42, size=(300, 200)).save(file)
    described = json.loads(file.read_text())
    described.update(start=[-120, 5], goal=[130, -40], cursor=[9, 9])
    file.write_text(json.dumps(described))
    picture = tmp_path / "scene.png"
    scene("--world", file, "--png", picture)
    assert tamrel.World.load(file).png() == picture.read_bytes()
