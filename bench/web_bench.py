"""The web page's speed and size, beside the native program's frame in the
same run: the program's busiest seeded world in headless Chromium.

usage: web_bench.py PAGE_FOLDER TAMREL_BENCH [--runs N]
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

# 1,000 moves of an obstacle dragged in the Explore panel's edit mode (the
# obstacle of most corners, back and forth by a pixel a move), each sent when
# the frame of the one before is on the canvas: each move rebuilds the graph.
DRAG = """(async () => {
  const canvas = document.querySelector('.tamrel-picture canvas');
  const edit = document.getElementById('explore-edit');
  edit.click();
  const world = JSON.parse(tamrel.explore.worldText());
  const polygon = world.polygons.reduce((a, b) => (b.length > a.length ? b : a));
  const mean = (k) => Math.round(polygon.reduce((sum, corner) => sum + corner[k], 0) / polygon.length);
  const [x, y] = [mean(0), mean(1)];
  const box = canvas.getBoundingClientRect();
  const at = (wx, wy) => ({ bubbles: true, button: 0, buttons: 1,
    clientX: box.left + wx + Math.floor(canvas.width / 2) + 0.5,
    clientY: box.top + Math.floor(canvas.height / 2) - wy + 0.5 });
  canvas.dispatchEvent(new MouseEvent('mousedown', at(x, y)));
  const started = performance.now();
  for (let i = 1; i <= %(moves)d; ++i) {
    const shown = new Promise((resolve) => { tamrel.watchPresent = resolve; });
    const along = i %% 20 < 10 ? i %% 10 : 10 - i %% 10;
    canvas.dispatchEvent(new MouseEvent('mousemove', at(x + along, y + i %% 2)));
    await shown;
  }
  const took = performance.now() - started;
  tamrel.watchPresent = null;
  canvas.dispatchEvent(new MouseEvent('mouseup', at(x, y)));
  edit.click();
  return took;
})()"""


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
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    facts = read_facts(args.facts)
    flood = FLOOD % {"moves": MOVES, "left": facts["PICTURE_LEFT"], "top": facts["PICTURE_TOP"],
                     "width": facts["PICTURE_WIDTH"], "height": facts["PICTURE_HEIGHT"]}

    with open(os.path.join(args.page, "tamrel.js"), "rb") as program:
        text = program.read()
    print(f"tamrel.js (the WebAssembly inside): {len(text) / 1000:.1f} kB, gzipped {len(gzip.compress(text, 9)) / 1000:.1f} kB")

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
            drags.append(tab.page.evaluate(DRAG % {"moves": MOVES}, awaiting=True))
            natives.append(native_frame_us(args.bench, 3))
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
    drag_ms = statistics.median(drags)
    print(f"{MOVES} moves of a dragged obstacle, each rebuilding the graph to its frame on the canvas: "
          f"median {drag_ms:.0f} ms, {MOVES * 1000 / drag_ms:.0f} frames/s (slowest run {max(drags):.0f} ms)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
