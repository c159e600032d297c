// The npm package's build and query times for one world file, as its users
// meet it (the installed package, from Node): each run makes the world from
// its arrays, asks the shortest path between the world's start and goal and
// between 20 other pairs of points, and deletes it. Prints the medians of
// the build and of both kinds of query, in milliseconds, and the bytes the
// world held.
//   node npm_bench.mjs WORLD_FILE RUNS
import { readFileSync } from "node:fs";

import createTamrel from "tamrel";

const [file, runs] = process.argv.slice(2);
const { polygons, start, goal } = JSON.parse(readFileSync(file, "utf8"));
const tamrel = await createTamrel();

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// Points over the world's box, outside every obstacle: the same on every run.
function pairsOutside(world, count) {
  const xs = polygons.flat().map(([x]) => x);
  const ys = polygons.flat().map(([, y]) => y);
  const [left, right, bottom, top] = [Math.min(...xs), Math.max(...xs), Math.min(...ys), Math.max(...ys)];
  const pairs = [];
  for (let k = 1; pairs.length < count; ++k) {
    const at = (n, low, high) => low + (((n * 2654435761) >>> 0) / 4294967296) * (high - low);
    const pair = [
      [at(4 * k, left, right), at(4 * k + 1, bottom, top)],
      [at(4 * k + 2, left, right), at(4 * k + 3, bottom, top)],
    ];
    try {
      world.shortestPath(...pair);
      pairs.push(pair);
    } catch {
      // One end lies inside an obstacle.
    }
  }
  return pairs;
}

const builds = [];
const corners = [];
const others = [];
let held = 0;
let pairs;
for (let run = 0; run <= Number(runs); ++run) {
  const before = tamrel.memoryInUse();
  const made = performance.now();
  const world = new tamrel.World(polygons);
  const built = performance.now();
  world.shortestPath(start, goal);
  const asked = performance.now();
  pairs ??= pairsOutside(world, 20);
  for (const pair of pairs) {
    const from = performance.now();
    world.shortestPath(...pair);
    others.push(performance.now() - from);
  }
  // The first run warms the engine up and is left out.
  if (run > 0) {
    builds.push(built - made);
    corners.push(asked - built);
  }
  held = tamrel.memoryInUse() - before;
  world.delete();
}
console.log(median(builds), median(corners), median(others), held);
