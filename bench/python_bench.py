"""The Python module on a large world (bench/world_maker's, N polygons): the
build from Python against tamrel-scene's, whole processes taken in turn; one
query against the build; shortest_paths of many pairs on one core and on
every core; the memory a built world holds. scripts/bench-python.sh runs it.

    python3 bench/python_bench.py WORLD_FILE TAMREL_SCENE [RUNS]
"""

import ctypes
import math
import os
import random
import resource
import statistics
import subprocess
import sys
import time

import tamrel

# The world maker puts each polygon inside a cell of a square grid of this
# side, its centre origin + 60 * (column + 1/2).
CELL = 60


def median_seconds(run, times):
    spans = []
    for _ in range(times):
        started = time.perf_counter()
        run()
        spans.append(time.perf_counter() - started)
    return statistics.median(spans)


def whole_process(command):
    started = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - started


def pairs_of(world, count, seed):
    """Pairs of points on the grid lines between the world maker's cells,
    where no polygon reaches (a polygon's corner may touch a cell's side only
    at single points, which a random point misses)."""
    low = min(float(polygon.min()) for polygon in world.obstacles)
    side = math.ceil(-2 * low / CELL)
    origin = -0.5 * side * CELL
    rng = random.Random(seed)

    def between_cells():
        line = origin + CELL * rng.randint(0, side)
        along = rng.uniform(origin, -origin)
        return (line, along) if rng.random() < 0.5 else (along, line)

    return [(between_cells(), between_cells()) for _ in range(count)]


def build_against_scene(world_file, scene, runs):
    """Whole processes in turn: Python importing tamrel and building the
    world on one thread, and tamrel-scene building its graph on one."""
    python = [sys.executable, "-c", f"import tamrel; tamrel.World.load({world_file!r}, threads=1)"]
    program = [scene, "--world", world_file, "--threads", "1", "--quiet"]
    ratios, pythons, programs = [], [], []
    whole_process(python), whole_process(program)
    for _ in range(runs):
        pythons.append(whole_process(python))
        programs.append(whole_process(program))
        ratios.append(pythons[-1] / programs[-1])
    print(f"build, whole processes, {runs} in turn: python {statistics.median(pythons):.3f} s, "
          f"tamrel-scene {statistics.median(programs):.3f} s, python / tamrel-scene {statistics.median(ratios):.3f} "
          f"(range {min(ratios):.3f} to {max(ratios):.3f})")


def query_against_build(world_file, runs):
    build = median_seconds(lambda: tamrel.World.load(world_file, threads=1), runs)
    world = tamrel.World.load(world_file)
    pairs = pairs_of(world, 200, 1)
    queries = {
        "shortest_path": lambda start, goal: world.shortest_path(start, goal),
        "greedy_route": lambda start, goal: world.greedy_route(start, goal),
        "graph": lambda start, goal: world.graph(start, goal),
    }
    print(f"build on one thread, in the process: {build * 1e3:.1f} ms (median of {runs})")
    for name, query in queries.items():
        spans = []
        for start, goal in pairs:
            started = time.perf_counter()
            query(start, goal)
            spans.append(time.perf_counter() - started)
        one = statistics.median(spans)
        print(f"one {name}: {one * 1e3:.3f} ms (median of {len(pairs)} pairs, slowest {max(spans) * 1e3:.3f} ms), "
              f"the build / it: {build / one:.0f}")


def processor_seconds():
    usage = resource.getrusage(resource.RUSAGE_SELF)
    return usage.ru_utime + usage.ru_stime


def many_paths(world_file, runs, count=10000):
    """shortest_paths on one core and on every core, in turn: the wall time
    of each, and the processor time, which tells the work the threads added
    from the cores the machine did not give."""
    world = tamrel.World.load(world_file)
    pairs = pairs_of(world, count, 2)
    cores = len(os.sched_getaffinity(0))
    walls = {1: [], cores: []}
    processors = {1: [], cores: []}
    for _ in range(runs):
        for threads in (1, cores):
            started, used = time.perf_counter(), processor_seconds()
            world.shortest_paths(pairs, threads=threads)
            walls[threads].append(time.perf_counter() - started)
            processors[threads].append(processor_seconds() - used)
    one, every = statistics.median(walls[1]), statistics.median(walls[cores])
    print(f"shortest_paths of {count:,} pairs: {one:.2f} s on one core, {every:.2f} s on {cores} "
          f"(median of {runs}): {one / every:.1f} times faster; processor time on {cores}: "
          f"{statistics.median(processors[cores]) / statistics.median(processors[1]):.2f} times one core's; "
          f"load average {os.getloadavg()[0]:.1f}")


class MallInfo2(ctypes.Structure):
    _fields_ = [(name, ctypes.c_size_t) for name in
                ("arena", "ordblks", "smblks", "hblks", "hblkhd", "usmblks", "fsmblks", "uordblks", "fordblks",
                 "keepcost")]


def heap_in_use():
    """Bytes the C library's allocator has handed out and not had back."""
    libc = ctypes.CDLL(None)
    libc.mallinfo2.restype = MallInfo2
    info = libc.mallinfo2()
    return info.uordblks + info.hblkhd


def resident():
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024
    return 0


def memory(world_file):
    """What a built world holds: the heap in use and the resident size,
    before it is built and after, and once it is let go."""
    tamrel.World.load(world_file)
    heap, rss = heap_in_use(), resident()
    world = tamrel.World.load(world_file, threads=1)
    held_heap, held_rss = heap_in_use() - heap, resident() - rss
    corners = sum(len(polygon) for polygon in world.obstacles)
    del world
    print(f"a built world of {corners:,} corners holds {held_heap / 2**20:.1f} MiB of heap "
          f"({held_heap / corners:.0f} bytes a corner); resident size {held_rss / 2**20:+.1f} MiB; "
          f"let go, the heap is back within {(heap_in_use() - heap) / 2**10:.0f} kiB")


def main():
    world_file, scene = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    print(f"tamrel {tamrel.__version__} from {os.path.dirname(tamrel.__file__)}")
    world = tamrel.World.load(world_file)
    print(f"the world: {len(world.obstacles):,} polygons")
    del world
    memory(world_file)
    build_against_scene(world_file, scene, runs)
    query_against_build(world_file, runs)
    many_paths(world_file, max(1, runs // 2))


if __name__ == "__main__":
    main()
