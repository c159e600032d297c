// The one call's world: built once for an obstacles object however often it
// is asked, built again when the object has changed, and never held for
// text. Builds are counted where the one call makes them, World.fromGeoJSON.
import assert from "node:assert/strict";
import { afterEach, beforeEach, describe, test } from "node:test";

import { SPREAD, randomObstacles, randomPairs, tamrel, withWorld } from "./support.mjs";

const fromGeoJSON = tamrel.World.fromGeoJSON;
let builds;

beforeEach(() => {
  builds = 0;
  tamrel.World.fromGeoJSON = (geojson) => {
    ++builds;
    return fromGeoJSON(geojson);
  };
});
afterEach(() => {
  tamrel.World.fromGeoJSON = fromGeoJSON;
});

const OBSTACLES = randomObstacles(80, 12, SPREAD);
const asGeoJSON = () => withWorld(OBSTACLES, (world) => world.toGeoJSON());
// Each answer held to the one of a world built apart.
const ANSWERS = (() => {
  const pairs = randomPairs(1000, 320, 5);
  const world = new tamrel.World(OBSTACLES);
  try {
    return pairs.map(([sx, sy, gx, gy]) => {
      try {
        return [[sx, sy], [gx, gy], world.shortestPath([sx, sy], [gx, gy])];
      } catch (refused) {
        return [[sx, sy], [gx, gy], refused.message];
      }
    });
  } finally {
    world.delete();
  }
})();

function asked(obstacles, [start, goal]) {
  try {
    return tamrel.shortestPath(start, goal, { obstacles });
  } catch (refused) {
    return refused.message;
  }
}

describe("the one call's world", () => {
  test("1,000 calls with the same obstacles build it once", () => {
    const obstacles = asGeoJSON();
    for (const [start, goal, expected] of ANSWERS) {
      assert.deepEqual(asked(obstacles, [start, goal]), expected);
    }
    assert.equal(builds, 1);
    // Some ends lie inside obstacles: the refusals are of the same world.
    assert.ok(ANSWERS.some(([, , expected]) => typeof expected === "string"));
    assert.ok(ANSWERS.some(([, , expected]) => expected !== null && typeof expected === "object"));
  });

  test("another object of the same obstacles has a world of its own", () => {
    const first = asGeoJSON();
    const second = asGeoJSON();
    for (const obstacles of [first, second, first, second]) {
      assert.deepEqual(asked(obstacles, ANSWERS[0]), ANSWERS[0][2]);
    }
    assert.equal(builds, 2);
  });

  test("an object changed since is built again, and answered as it is now", () => {
    const square = { type: "Polygon", coordinates: [[[0, 0], [10, 0], [10, 10], [0, 10], [0, 0]]] };
    const ends = [[-5, 5], [15, 5]];
    assert.equal(asked(square, ends).properties.length, Math.sqrt(50) + 10 + Math.sqrt(50));
    square.coordinates[0] = [[0, 4], [10, 4], [10, 6], [0, 6], [0, 4]];
    assert.equal(asked(square, ends).properties.length, Math.sqrt(26) + 10 + Math.sqrt(26));
    assert.equal(asked(square, ends).properties.length, Math.sqrt(26) + 10 + Math.sqrt(26));
    assert.equal(builds, 2);
  });

  test("JSON text is built on each call and held by none", () => {
    const text = JSON.stringify(asGeoJSON());
    const before = tamrel.memoryInUse();
    for (let k = 0; k < 3; ++k) {
      assert.deepEqual(asked(text, ANSWERS[k]), ANSWERS[k][2]);
    }
    assert.equal(builds, 3);
    assert.equal(tamrel.memoryInUse(), before);
  });
});
