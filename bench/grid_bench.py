"""The Python module on real maps: a game-like grid map and a random one (from
bench/grid_maps.py) and the 320-polygon world of bench/world_maker. For each,
in a process of its own pinned to one core: the build, the median and 95th
percentile of 1,000 shortest paths between random free points, and the
process's peak resident size; then shortest_paths of 10,000 pairs on every
core against one. A module without grid maps (an older one) gets the world
maker's world only; a world not measured within LIMIT seconds (900 unless
given) is reported so and left. scripts/bench-grid.sh runs it.

    python3 bench/grid_bench.py ROOMS_MAP RANDOM_MAP WORLD_FILE [RUNS [LIMIT]]
"""

import json
import os
import random
import resource
import statistics
import subprocess
import sys
import time

import tamrel

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from python_bench import pairs_of  # noqa: E402


def free_cell_pairs(map_path, count, seed):
    """Pairs of free cells' centres, read from the map's text here."""
    with open(map_path, encoding="utf-8") as source:
        lines = source.read().splitlines()
    height = int(lines[1].split()[1])
    free = [(x + 0.5, y + 0.5) for y, row in enumerate(lines[4:4 + height]) for x, cell in enumerate(row)
            if cell in ".GS"]
    rng = random.Random(seed)
    return [(rng.choice(free), rng.choice(free)) for _ in range(count)]


def build(kind, path):
    if kind == "map":
        try:
            return tamrel.World.from_grid_map(path, threads=1)
        except TypeError:
            return tamrel.World.from_grid_map(path)
    return tamrel.World.load(path, threads=1)


def one_core(kind, path, runs):
    """In this process, pinned to one core: the figures of one world, as
    JSON."""
    os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})
    started = time.perf_counter()
    world = build(kind, path)
    builds = [time.perf_counter() - started]
    for _ in range(runs - 1):
        started = time.perf_counter()
        build(kind, path)
        builds.append(time.perf_counter() - started)
    pairs = free_cell_pairs(path, 1000, 1) if kind == "map" else pairs_of(world, 1000, 1)
    spans, found = [], 0
    for start, goal in pairs:
        started = time.perf_counter()
        path_found, _ = world.shortest_path(start, goal)
        spans.append(time.perf_counter() - started)
        found += path_found is not None
    spans.sort()
    print(json.dumps({
        "corners": sum(len(outline) for outline in world.obstacles),
        "build": statistics.median(builds),
        "median": statistics.median(spans),
        "p95": spans[int(0.95 * len(spans)) - 1],
        "slowest": spans[-1],
        "found": found,
        "queries": len(spans),
        "peak": resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024,
    }))


def report_one_core(name, kind, path, runs, limit):
    """The figures of one world from a process of its own; False when that
    took longer than `limit` seconds (it is stopped)."""
    try:
        output = subprocess.run([sys.executable, __file__, "--one", kind, path, str(runs)], check=True,
                                capture_output=True, text=True, timeout=limit).stdout
    except subprocess.TimeoutExpired:
        print(f"{name}: not done within {limit} s (stopped)")
        return False
    figures = json.loads(output)
    print(f"{name}: {figures['corners']:,} corners; built in {figures['build']:.3f} s (median of {runs}); "
          f"{figures['queries']:,} queries ({figures['found']:,} found a path): median "
          f"{figures['median'] * 1e3:.3f} ms, 95th percentile {figures['p95'] * 1e3:.3f} ms, slowest "
          f"{figures['slowest'] * 1e3:.3f} ms; peak resident {figures['peak'] / 2**20:.0f} MiB; one core")
    return True


def report_threads(name, world, pairs, runs):
    cores = len(os.sched_getaffinity(0))
    walls = {1: [], cores: []}
    for _ in range(runs):
        for threads in (1, cores):
            started = time.perf_counter()
            world.shortest_paths(pairs, threads=threads)
            walls[threads].append(time.perf_counter() - started)
    one, every = statistics.median(walls[1]), statistics.median(walls[cores])
    print(f"{name}: shortest_paths of {len(pairs):,} pairs, {one:.2f} s on one thread, {every:.2f} s on {cores} "
          f"(median of {runs}): {one / every:.1f} times faster; load average {os.getloadavg()[0]:.1f}")


def main(arguments):
    if arguments[0] == "--one":
        one_core(arguments[1], arguments[2], int(arguments[3]))
        return
    rooms, random_map, world_file = arguments[:3]
    runs = int(arguments[3]) if len(arguments) > 3 else 3
    limit = int(arguments[4]) if len(arguments) > 4 else 900
    print(f"tamrel {tamrel.__version__} from {os.path.dirname(tamrel.__file__)}")
    rooms_done = False
    if hasattr(tamrel.World, "from_grid_map"):
        rooms_done = report_one_core("rooms and corridors, 512 x 512", "map", rooms, runs, limit)
        report_one_core("random, 400 x 400, a third blocked", "map", random_map, runs, limit)
    else:
        print("grid maps: not in this module")
    report_one_core("the world maker's 320 polygons", "world", world_file, runs, limit)
    world = tamrel.World.load(world_file)
    report_threads("the world maker's 320 polygons", world, pairs_of(world, 10000, 2), runs)
    if rooms_done:
        report_threads("rooms and corridors, 512 x 512", tamrel.World.from_grid_map(rooms),
                       free_cell_pairs(rooms, 10000, 2), runs)


if __name__ == "__main__":
    main(sys.argv[1:])
