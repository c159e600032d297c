"""GeoJSON in every shape it comes in, and read back whole; world files saved
and loaded back whole, under every kind of path."""

import json
import math
import os
import pathlib
import pickle
import subprocess

import numpy as np
import pytest

import tamrel

SQUARE = [[0, 0], [10, 0], [10, 10], [0, 10]]
TRIANGLE = [[20, 0], [30, 0], [25, 8]]
# A hexagon of corners no decimal rounds to, to see every bit come back.
HEXAGON = [[40 + 7 * math.cos(k * math.pi / 3 + 0.1), 3 + 7 * math.sin(k * math.pi / 3 + 0.1)] for k in range(6)]


def ring(corners):
    """A GeoJSON ring: closed."""
    return [list(corner) for corner in corners] + [list(corners[0])]


def as_lists(world):
    return [polygon.tolist() for polygon in world.obstacles]


class Geometry:
    """An object that speaks __geo_interface__, as a Shapely geometry does."""

    def __init__(self, mapping):
        self.__geo_interface__ = mapping


POLYGON = {"type": "Polygon", "coordinates": [ring(SQUARE)]}


@pytest.mark.parametrize(
    "name, obj, expected",
    [
        ("a polygon", POLYGON, [SQUARE]),
        ("its text", json.dumps(POLYGON), [SQUARE]),
        ("its text as bytes", json.dumps(POLYGON).encode(), [SQUARE]),
        ("an object with __geo_interface__", Geometry(POLYGON), [SQUARE]),
        ("a clockwise ring, made counter-clockwise", {"type": "Polygon", "coordinates": [ring(SQUARE[::-1])]},
         [SQUARE]),
        ("a hole left out", {"type": "Polygon", "coordinates": [ring(SQUARE), ring([[2, 2], [2, 4], [4, 4]])]},
         [SQUARE]),
        ("a multipolygon", {"type": "MultiPolygon", "coordinates": [[ring(SQUARE)], [ring(TRIANGLE)]]},
         [SQUARE, TRIANGLE]),
        ("a feature", {"type": "Feature", "properties": {"name": "a"}, "geometry": POLYGON}, [SQUARE]),
        ("a feature collection", {"type": "FeatureCollection", "features": [
            {"type": "Feature", "properties": None, "geometry": {"type": "Polygon", "coordinates": [ring(TRIANGLE)]}},
            {"type": "Feature", "properties": {}, "geometry": {"type": "MultiPolygon",
                                                               "coordinates": [[ring(SQUARE)], [ring(HEXAGON)]]}}]},
         [TRIANGLE, SQUARE, HEXAGON]),
        ("numpy coordinates", {"type": "Polygon", "coordinates": np.array([ring(SQUARE)])}, [SQUARE]),
    ],
)
def test_geojson_in_every_shape_gives_its_outer_rings(name, obj, expected):
    assert as_lists(tamrel.World.from_geojson(obj)) == expected


def test_geojson_reads_back_whole():
    world = tamrel.World([SQUARE, TRIANGLE[::-1], HEXAGON])
    written = world.to_geojson()
    assert written == world.__geo_interface__
    assert written["type"] == "FeatureCollection"
    for feature, polygon in zip(written["features"], world.obstacles, strict=True):
        (outer,) = feature["geometry"]["coordinates"]
        assert outer == ring(polygon.tolist())
        area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(outer, outer[1:]))
        assert area > 0, "rings are counter-clockwise"
    for again in (tamrel.World.from_geojson(written), tamrel.World.from_geojson(json.dumps(written)),
                  tamrel.World.from_geojson(world)):
        assert as_lists(again) == as_lists(world)
    assert as_lists(world)[2] == HEXAGON


def test_world_files_are_saved_and_loaded_back_whole(tmp_path):
    world = tamrel.World.random(2372, size=(900, 500), regenerations=2)
    file = tmp_path / "world.json"
    world.save(file)
    again = tamrel.World.load(file)
    assert as_lists(again) == as_lists(world)
    assert (again.size, again.start, again.goal, again.cursor) == (world.size, world.start, world.goal, world.cursor)
    assert again.png() == world.png()
    # Saved again, the same bytes.
    copy = tmp_path / "copy.json"
    again.save(copy)
    assert copy.read_bytes() == file.read_bytes()


def test_a_world_of_exact_corners_reads_back_to_the_bit(tmp_path):
    world = tamrel.World([HEXAGON, SQUARE])
    file = tmp_path / "hexagon.json"
    world.save(file)
    assert as_lists(tamrel.World.load(file)) == as_lists(world)


def test_tamrel_scenes_json_is_a_world(scene, tmp_path):
    output = tmp_path / "seven.json"
    scene("--seed", 7, "--cursor", "5,6", "--json", output)
    world = tamrel.World.load(output)
    assert as_lists(world) == as_lists(tamrel.World.random(7))
    assert world.cursor == (5, 6)


@pytest.mark.parametrize("kind", [str, pathlib.Path, os.fsencode])
def test_a_path_is_str_bytes_or_path_like(tmp_path, kind):
    file = tmp_path / "wörld.json"
    tamrel.World([SQUARE]).save(kind(str(file)))
    assert as_lists(tamrel.World.load(kind(str(file)))) == [SQUARE]


def test_a_save_that_fails_leaves_what_stood_there(tmp_path):
    # A folder where the file would go: the save cannot replace it.
    folder = tmp_path / "world.json"
    folder.mkdir()
    (folder / "inside").write_text("kept")
    with pytest.raises(IsADirectoryError):
        tamrel.World([SQUARE]).save(folder)
    assert os.listdir(tmp_path) == ["world.json"]
    assert (folder / "inside").read_text() == "kept"


# Worlds in metres (UTM), and beyond: every coordinate back to the bit.
METRES = [[431000.25, 5411000.5], [431250.125, 5411000.5], [431100.0 + 1 / 3, 5411300.0]]
FAR = [[-3e15, -2e15], [-1e15, -2e15], [-1e15, -1e15]]


@pytest.mark.parametrize("polygons", [[METRES], [SQUARE, FAR], [METRES, HEXAGON]], ids=["metres", "far", "mixed"])
def test_a_world_of_any_coordinates_saves_and_loads_whole(tmp_path, scene, polygons):
    world = tamrel.World(polygons)
    file = tmp_path / "world.json"
    world.save(file)
    written = json.loads(file.read_text())
    assert written["version"] == 2
    assert written["polygons"] == polygons
    again = tamrel.World.load(file)
    assert as_lists(again) == polygons
    start, goal = (METRES[0][0] - 50, METRES[0][1]), (METRES[1][0] + 50, METRES[1][1])
    assert again.shortest_path(start, goal)[1] == world.shortest_path(start, goal)[1]
    assert pickle.loads(pickle.dumps(world)).obstacles[0].tolist() == polygons[0]
    # tamrel-scene, whose worlds keep within +-10000, refuses it by name.
    with pytest.raises(subprocess.CalledProcessError) as refused:
        scene("--world", file, "--json", tmp_path / "scene.json")
    assert b"/version: version 2 is the library's world file" in refused.value.stderr


def test_a_world_within_the_programs_limits_is_a_file_the_program_reads(tmp_path, scene):
    world = tamrel.World([SQUARE, [[-10000, -10000], [10000, -10000], [0, -9000]]])
    file = tmp_path / "world.json"
    world.save(file)
    assert "version" not in json.loads(file.read_text())
    scene("--world", file, "--json", tmp_path / "scene.json")
    described = json.loads((tmp_path / "scene.json").read_text())
    assert described["polygons"] == json.loads(file.read_text())["polygons"]
