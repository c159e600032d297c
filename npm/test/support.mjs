// What the package's tests share: the package as installed beside them, the
// native programs they hold it to (tamrel-scene and the C++ face's answers,
// named by TAMREL_SCENE and TAMREL_FACE_ANSWERS), and worlds of their own.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setImmediate as nextTurn } from "node:timers/promises";
import { setFlagsFromString } from "node:v8";
import { runInNewContext } from "node:vm";

import createTamrel from "tamrel";

export const tamrel = await createTamrel();

setFlagsFromString("--expose-gc");
export const collectGarbage = runInNewContext("gc");

// Collects garbage until the engine's heap is back to `bytes`: the
// registry's callbacks run in turns of the event loop after a collection,
// each turn a chance for them. Fails if many turns leave more held.
export async function givenBackTo(bytes) {
  for (let turn = 0; tamrel.memoryInUse() > bytes; ++turn) {
    if (turn >= 1000) {
      throw new Error(`${tamrel.memoryInUse() - bytes} bytes still held`);
    }
    collectGarbage();
    await nextTurn();
  }
}

// tamrel-scene's JSON of a world of 320 polygons is some 10 MB.
const LARGEST_OUTPUT = 1 << 30;

function program(variable) {
  const path = process.env[variable];
  if (!path) {
    throw new Error(`${variable} must name the program (scripts/test-npm.sh sets it)`);
  }
  return path;
}

export const SQUARE = [
  [0, 0],
  [10, 0],
  [10, 10],
  [0, 10],
];

// The four bars of a closed frame round the origin, overlapping at the
// corners: no path leaves it or comes in.
export const FRAME = [
  [[-12, 8], [12, 8], [12, 10], [-12, 10]],
  [[-12, -10], [12, -10], [12, -8], [-12, -8]],
  [[-10, -12], [-8, -12], [-8, 12], [-10, 12]],
  [[8, -12], [10, -12], [10, 12], [8, 12]],
];

// What `use` makes of a world of these obstacles, deleted after.
export function withWorld(obstacles, use) {
  const world = new tamrel.World(obstacles);
  try {
    return use(world);
  } finally {
    world.delete();
  }
}

// A file of this text for the length of `use`.
export function withFile(name, text, use) {
  const folder = mkdtempSync(join(tmpdir(), "tamrel-npm-"));
  try {
    const path = join(folder, name);
    writeFileSync(path, text);
    return use(path);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// tamrel-scene's JSON for these arguments: the world, the program's graph,
// its greedy route.
export function scene(args) {
  const options = { encoding: "utf8", maxBuffer: LARGEST_OUTPUT };
  return JSON.parse(execFileSync(program("TAMREL_SCENE"), [...args, "--json", "-", "--quiet"], options));
}

// The C++ face's shortest path and greedy route (or refusal) for each
// [startX, startY, goalX, goalY], on the world the arguments name.
export function faceAnswers(worldArgs, pairs) {
  const options = { input: JSON.stringify(pairs), encoding: "utf8", maxBuffer: LARGEST_OUTPUT };
  return JSON.parse(execFileSync(program("TAMREL_FACE_ANSWERS"), worldArgs, options));
}

// Numbers in [0, 1) from a seed, the same on every run (mulberry32).
export function randomNumbers(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// `count` convex polygons of 3 to 7 corners, counter-clockwise, one to a cell
// of a square grid 60 units wide centred on the origin: each within its cell
// with the radii of SPREAD, over its neighbours with those of CROWDED.
export const SPREAD = [10, 24];
export const CROWDED = [25, 45];

export function randomObstacles(count, seed, [smallest, largest]) {
  const random = randomNumbers(seed);
  const side = Math.ceil(Math.sqrt(count));
  const obstacles = [];
  for (let cell = 0; cell < count; ++cell) {
    const cx = (cell % side - side / 2) * 60 + (random() - 0.5) * 10;
    const cy = (Math.floor(cell / side) - side / 2) * 60 + (random() - 0.5) * 10;
    const radius = smallest + random() * (largest - smallest);
    const corners = 3 + Math.floor(random() * 5);
    const turn = random() * 2 * Math.PI;
    const polygon = [];
    for (let k = 0; k < corners; ++k) {
      // Each corner within its own slice of the circle: no two meet.
      const angle = turn + ((k + 0.2 + random() * 0.6) * 2 * Math.PI) / corners;
      polygon.push([cx + radius * Math.cos(angle), cy + radius * Math.sin(angle)]);
    }
    obstacles.push(polygon);
  }
  return obstacles;
}

// Points spread over the square that holds the obstacles, and a little beyond.
export function randomPairs(count, reach, seed) {
  const random = randomNumbers(seed);
  const at = () => (random() * 2 - 1) * reach;
  return Array.from({ length: count }, () => [at(), at(), at(), at()]);
}

// The rings of a FeatureCollection, each without its closing corner.
export function ringsOf(collection) {
  return collection.features.map((feature) => feature.geometry.coordinates[0].slice(0, -1));
}
