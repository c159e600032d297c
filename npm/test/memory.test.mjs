// A world's WebAssembly memory: given back whole by delete(), and by the
// collector for a world that nobody deleted.
import assert from "node:assert/strict";
import { setImmediate as nextTurn } from "node:timers/promises";
import { describe, test } from "node:test";

import { SPREAD, collectGarbage, givenBackTo, randomObstacles, tamrel, withWorld } from "./support.mjs";

describe("memory", () => {
  test("many worlds made, asked and deleted: the heap holds what it held before", () => {
    const before = tamrel.memoryInUse();
    const obstacles = randomObstacles(40, 9, SPREAD);
    const geojson = withWorld(obstacles, (world) => world.toGeoJSON());
    let largest = 0;
    for (let k = 0; k < 300; ++k) {
      const world = [
        () => tamrel.World.random(k),
        () => new tamrel.World(obstacles),
        () => tamrel.World.fromGeoJSON(geojson),
      ][k % 3]();
      world.shortestPath([-1000, -1000], [1000, 1000 - k]);
      world.greedyRoute([-1000, -1000], [1000, 1000]);
      world.graph([-1000, -1000], [1000, 1000]);
      largest = Math.max(largest, tamrel.memoryInUse());
      world.delete();
    }
    // The worlds held memory while they lived, and gave it all back.
    assert.ok(largest > before + 10000);
    assert.equal(tamrel.memoryInUse(), before);
  });

  test("a world deleted twice holds nothing", () => {
    const before = tamrel.memoryInUse();
    const world = tamrel.World.random(7);
    world.delete();
    world.delete();
    assert.equal(tamrel.memoryInUse(), before);
  });

  test("the one call holds its world while its obstacles live, and no longer", async () => {
    await givenBackTo(tamrel.memoryInUse());
    const before = tamrel.memoryInUse();
    (() => {
      const obstacles = withWorld(randomObstacles(12, 3, SPREAD), (each) => each.toGeoJSON());
      assert.notEqual(tamrel.shortestPath([-500, -500], [500, 500], { obstacles }), null);
      assert.ok(tamrel.memoryInUse() > before);
      // Its text is not held: the world lived for the call alone.
      const held = tamrel.memoryInUse();
      assert.notEqual(tamrel.shortestPath([-500, -500], [500, 500], { obstacles: JSON.stringify(obstacles) }), null);
      assert.equal(tamrel.memoryInUse(), held);
    })();
    await givenBackTo(before);
  });

  test("worlds nobody deleted are given back once collected", async () => {
    collectGarbage();
    await nextTurn();
    const before = tamrel.memoryInUse();
    (() => {
      for (let k = 0; k < 20; ++k) {
        tamrel.World.random(k).shortestPath([-300, 0], [300, 0]);
      }
    })();
    assert.ok(tamrel.memoryInUse() > before);
    await givenBackTo(before);
  });
});
