"""The web page's speed and size, beside the native program's frame in the
same run: the program's busiest seeded world in headless Chromium, and a
drag on the largest world the page takes.

usage: web_bench.py PAGE_FOLDER TAMREL_BENCH TAMREL_FACTS TAMREL_WORLD_MAKER [--runs N]
"""

import argparse
import gzip
import json
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "platform", "web"))
import browser_test  # noqa: E402
import cdp  # noqa: E402
from program_facts import read_facts  # noqa: E402

BUSIEST_PROGRAM_SEED = 2372  # bench/worlds.h
MOVES = 1000

# 1,000 mouse moves over the drawing area, each sent when the frame of the one
# before is on the canvas: the time from an event in to its frame out.
FLOOD = """(async () => {
  const box = document.querySelector('.tamrel-client').getBoundingClientRect();
  const started = performance.now();
  for (let i = 0; i < %(moves)d; ++i) {
    const shown = new Promise((resolve) => { tamrel.watchPresent = resolve; });
    window.dispatchEvent(new MouseEvent('mousemove', {
      clientX: box.left + %(left)d + (i * 7) %% %(width)d + 0.5,
      clientY: box.top + %(top)d + (i * 13) %% %(height)d + 0.5 }));
    await shown;
  }
  tamrel.watchPresent = null;
  return performance.now() - started;
})()"""

# An obstacle dragged in the Explore panel's edit mode as a hand drags it:
# for two seconds a move every 4 ms, each its own task, faster than the
# browser's frames, back and forth by a pixel; the page moves the obstacle
# to the latest move once a frame, rebuilding the whole graph. The frames
# the canvas shows in that time, and how long each rebuild with its frame
# took. On the page's world, or first on the world given (null for none).
DRAG = """(async () => {
  const canvas = document.querySelector('.tamrel-picture canvas');
  const given = %(world)s;
  const problem = given === null ? '' : tamrel.explore.open(given, 'the given world');
  if (problem) return problem;
  const edit = document.getElementById('explore-edit');
  edit.click();
  // The obstacle of most corners among those nearest the middle, on the
  // canvas in any world.
  const world = JSON.parse(tamrel.explore.worldText());
  const mean = (polygon, k) => Math.round(polygon.reduce((sum, corner) => sum + corner[k], 0) / polygon.length);
  const score = (p) => Math.hypot(mean(p, 0), mean(p, 1)) - 100 * p.length;
  const polygon = world.polygons.reduce((a, b) => (score(b) < score(a) ? b : a));
  const [x, y] = [mean(polygon, 0), mean(polygon, 1)];
  const box = canvas.getBoundingClientRect();
  const at = (wx, wy) => ({ bubbles: true, button: 0, buttons: 1,
    clientX: box.left + wx + Math.floor(canvas.width / 2) + 0.5,
    clientY: box.top + Math.floor(canvas.height / 2) - wy + 0.5 });
  canvas.dispatchEvent(new MouseEvent('mousedown', at(x, y)));
  // Timed as the page calls it; the module puts its own function in the
  // export's place at the first call, which must not undo the timing.
  const module = tamrel.module;
  let real = module._tamrelMoveObstacle;
  const rebuilds = [];
  const timed = (...args) => {
    const started = performance.now();
    const state = real(...args);
    rebuilds.push(performance.now() - started);
    return state;
  };
  Object.defineProperty(module, '_tamrelMoveObstacle', { configurable: true, get: () => timed,
    set: (replacing) => { real = replacing; } });
  let frames = 0;
  tamrel.watchPresent = () => { frames += 1; };
  const started = performance.now();
  for (let i = 1; performance.now() - started < 2000; ++i) {
    canvas.dispatchEvent(new MouseEvent('mousemove', at(x + (i %% 20 < 10 ? i %% 10 : 10 - i %% 10), y)));
    await new Promise((resolve) => setTimeout(resolve, 4));
  }
  const took = performance.now() - started;
  tamrel.watchPresent = null;
  Object.defineProperty(module, '_tamrelMoveObstacle', { configurable: true, writable: true, value: real });
  canvas.dispatchEvent(new MouseEvent('mouseup', at(x, y)));
  edit.click();
  rebuilds.sort((a, b) => a - b);
  return { framesPerSecond: frames * 1000 / took, rebuildMs: rebuilds[Math.floor(rebuilds.length / 2)],
    slowestRebuildMs: rebuilds[rebuilds.length - 1] };
})()"""


def largest_world(maker, corners):
    """The world of the most obstacles that tamrel_world_maker spreads
    within the page's number of corners, and its size."""
    best = None
    for count in range(20, 400):
        text = subprocess.run([maker, str(count)], check=True, capture_output=True, text=True).stdout
        world = json.loads(text)
        if sum(len(polygon) for polygon in world["polygons"]) > corners:
            return best
        best = (text, count, sum(len(polygon) for polygon in world["polygons"]))
    return best


def native_frame_us(program, runs):
    report = subprocess.run([program, "--benchmark_filter=^Frame/BusiestSeed$", f"--benchmark_repetitions={runs}",
                             "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
    times = [b["real_time"] for b in json.loads(report)["benchmarks"] if b.get("run_type") == "iteration"]
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("bench")
    parser.add_argument("facts", help="the tamrel_facts program, for the drawing area's place and size")
    parser.add_argument("maker", help="the tamrel_world_maker program, for the largest world the page takes")
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    facts = read_facts(args.facts)
    flood = FLOOD % {"moves": MOVES, "left": facts["PICTURE_LEFT"], "top": facts["PICTURE_TOP"],
                     "width": facts["PICTURE_WIDTH"], "height": facts["PICTURE_HEIGHT"]}

    # What a first view of the served page downloads, each file gzipped.
    sizes = {}
    for name in ("index.html", "tamrel.css", "tamrel.js", "tamrel-page.js", "tamrel.wasm"):
        with open(os.path.join(args.page, name), "rb") as part:
            sizes[name] = len(gzip.compress(part.read(), 9)) / 1000
    print(f"the first view, gzipped: {sum(sizes.values()):.1f} kB ("
          + ", ".join(f"{name} {size:.1f} kB" for name, size in sizes.items()) + ")")

    server = browser_test.serve(args.page)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html?seed={BUSIEST_PROGRAM_SEED}"
    with cdp.Browser() as browser:
        first_frames = []
        for _ in range(args.runs):
            tab = browser_test.open_tab(browser, url, clock=None)
            tab.started()
            first_frames.append(tab.page.evaluate("tamrel.firstFrameMs"))
            tab.page.call("Page.close")
        tab = browser_test.open_tab(browser, url, clock=None)
        tab.started()
        floods = []
        drags = []
        natives = []
        for _ in range(args.runs):
            floods.append(tab.page.evaluate(flood, awaiting=True))
            drags.append(tab.page.evaluate(DRAG % {"world": "null"}, awaiting=True))
            natives.append(native_frame_us(args.bench, 3))
        corners = tab.page.evaluate("tamrel.facts.largestWorldCorners")
        tab.page.call("Page.close")
        text, obstacles, world_corners = largest_world(args.maker, corners)
        large = []
        for _ in range(args.runs):
            tab = browser_test.open_tab(browser, url, clock=None)
            tab.started()
            large.append(tab.page.evaluate(DRAG % {"world": json.dumps(text)}, awaiting=True))
            tab.page.call("Page.close")
    server.shutdown()

    flood_ms = statistics.median(floods)
    page_frame_us = flood_ms * 1000 / MOVES
    native_us = statistics.median(natives)
    print(f"first frame after the page's load: median {statistics.median(first_frames):.0f} ms, "
          f"slowest {max(first_frames):.0f} ms ({args.runs} loads)")
    print(f"{MOVES} mouse moves, each to its frame on the canvas: median {flood_ms:.0f} ms, "
          f"{MOVES * 1000 / flood_ms:.0f} frames/s (least {min(floods):.0f} ms)")
    print(f"one move to its frame in the page {page_frame_us:.0f} us; native renderFrame "
          f"(Frame/BusiestSeed) {native_us:.0f} us; page / native {page_frame_us / native_us:.2f}")

    def dragged(what, runs):
        rates = [run["framesPerSecond"] for run in runs]
        print(f"{what} dragged by a move every 4 ms for 2 s: median {statistics.median(rates):.1f} frames/s (least "
              f"{min(rates):.1f}), a rebuild with its frame {statistics.median(run['rebuildMs'] for run in runs):.2f}"
              f" ms (slowest {max(run['slowestRebuildMs'] for run in runs):.1f} ms)")

    dragged("the busiest seeded world's obstacle of most corners", drags)
    dragged(f"the largest world the page takes ({obstacles} obstacles, {world_corners} of its {corners} corners)",
            large)
    return 0


if __name__ == "__main__":
    sys.exit(main())
