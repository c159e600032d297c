// Bad input, each case with the error it gives: a TypeError for the wrong
// shape, a RangeError for a value the engine will not take, naming the
// obstacle; and after every one the module answers on, holding nothing more.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import createTamrel from "tamrel";

import { SQUARE, givenBackTo, tamrel, withWorld } from "./support.mjs";

const CROSSING = [[0, 0], [10, 0], [0, 10], [10, 10]];
const OFF = [[20, 0], [30, 0], [30, 10], [20, 10]];

function collection(...rings) {
  return {
    type: "FeatureCollection",
    features: rings.map((ring) => ({
      type: "Feature",
      properties: {},
      geometry: { type: "Polygon", coordinates: [[...ring, ring[0]]] },
    })),
  };
}

// [what, the call, the error's name, its message, the obstacle it names]
const REFUSALS = [
  ["obstacles that are not an array", () => new tamrel.World("square"), TypeError, /expected an array of obstacles/],
  ["an obstacle that is not an array", () => new tamrel.World([SQUARE, 7]),
    TypeError, /^obstacle 1: expected an array/],
  ["a corner that is no pair", () => new tamrel.World([[[0, 0], [1], [1, 1]]]),
    TypeError, /^obstacle 0: corner 1 is not an \[x, y\]/],
  ["a corner of strings", () => new tamrel.World([OFF, [[0, 0], ["1", "0"], [1, 1]]]),
    TypeError, /^obstacle 1: corner 1/],
  ["a hole in the list of corners", () => new tamrel.World([[[0, 0], , [1, 1]]]), TypeError, /^obstacle 0: corner 1/],
  ["two corners", () => new tamrel.World([SQUARE, OFF, [[0, 0], [1, 0]]]),
    RangeError, /^obstacle 2: it has 2 distinct corners/, 2],
  ["a corner twice", () => new tamrel.World([[[0, 0], [1, 0], [0, 0], [1, 1]]]),
    RangeError, /^obstacle 0: it crosses or touches itself/, 0],
  ["a corner not finite", () => new tamrel.World([OFF, [[0, 0], [1, NaN], [1, 1]]]),
    RangeError, /^obstacle 1: corner 1 \(1, nan\) is not finite/, 1],
  ["corners on one line", () => new tamrel.World([[[0, 0], [1, 0], [2, 0]]]),
    RangeError, /^obstacle 0: it has no area: its corners lie on one line/, 0],
  ["an obstacle crossing itself", () => new tamrel.World([SQUARE.map(([x, y]) => [x + 50, y]), CROSSING]),
    RangeError, /^obstacle 1: it crosses or touches itself: sides 1 and 3 meet$/, 1],
  ["GeoJSON that is neither an object nor text", () => tamrel.World.fromGeoJSON(42),
    TypeError, /expected a GeoJSON object or its JSON text/],
  ["GeoJSON text that is not JSON", () => tamrel.World.fromGeoJSON('{"type": "Polygon"'),
    TypeError, /^the GeoJSON: not JSON/],
  ["GeoJSON of a point", () => tamrel.World.fromGeoJSON({ type: "Point", coordinates: [1, 2] }),
    TypeError, /^the GeoJSON: \/type: a Point holds no polygon/],
  ["GeoJSON with a number that is not one",
    () => tamrel.World.fromGeoJSON(collection(OFF, [[0, 0], [1, Infinity], [1, 1]])),
    TypeError, /^the GeoJSON: \/features\/1\/geometry\/coordinates\/0\/1: expected a position/],
  ["GeoJSON with an obstacle crossing itself", () => tamrel.World.fromGeoJSON(collection(OFF, CROSSING)),
    RangeError, /^obstacle 1: /, 1],
  ["a seed that is no number", () => tamrel.World.random("7"), TypeError, /the seed must be a number/],
  ["a seed below 0", () => tamrel.World.random(-1), RangeError, /the seed -1 is not a whole number/],
  ["a seed with a fraction", () => tamrel.World.random(1.5), RangeError, /the seed 1.5 is not a whole number/],
  ["a seed of 2 to the 32", () => tamrel.World.random(2 ** 32), RangeError, /the seed 4294967296 is not/],
  ["regenerations below 0", () => tamrel.World.random(7, { regenerations: -1 }), RangeError, /regenerations -1/],
  ["a start that is no point", () => withWorld([SQUARE], (w) => w.shortestPath("here", [20, 20])),
    TypeError, /^the start must be \[x, y\]/],
  ["a goal Point without coordinates", () => withWorld([SQUARE], (w) => w.greedyRoute([20, 20], { type: "Point" })),
    TypeError, /^the goal must be/],
  ["a start not finite", () => withWorld([SQUARE], (w) => w.shortestPath([Infinity, 0], [20, 20])),
    RangeError, /^the start \(inf, 0\) is not a finite point/],
  ["a start inside an obstacle", () => withWorld([OFF, SQUARE], (w) => w.shortestPath([5, 5], [40, 40])),
    RangeError, /^the start \(5, 5\) lies inside obstacle 1/, 1],
  ["a goal on a side, for the program's graph",
    () => withWorld([SQUARE], (w) => w.graph([-5, -5], [10, 5], { rule: "program" })),
    RangeError, /^the goal \(10, 5\) lies inside obstacle 0 \(or on its boundary\)/, 0],
  ["a graph of a rule it does not know",
    () => withWorld([SQUARE], (w) => w.graph([-5, -5], [20, 20], { rule: "grid" })),
    RangeError, /the rule "grid"/],
  ["a world deleted", () => withWorld([SQUARE], (w) => w).shortestPath([-5, -5], [20, 20]),
    TypeError, /^this world was deleted/],
  ["one call with an end inside an obstacle",
    () => tamrel.shortestPath([5, 5], [20, 20], { obstacles: collection(SQUARE) }),
    RangeError, /^the start \(5, 5\) lies inside obstacle 0/, 0],
  ["one call with minDistance", () => tamrel.shortestPath([0, 0], [1, 1], { minDistance: 2 }),
    RangeError, /minDistance is not supported/],
];

describe("bad input", () => {
  const before = tamrel.memoryInUse();
  for (const [what, call, kind, message, obstacle] of REFUSALS) {
    test(what, () => {
      assert.throws(call, (error) => {
        assert.equal(error.constructor, kind);
        assert.match(error.message, message);
        assert.equal(error.obstacle, obstacle);
        return true;
      });
    });
  }

  // The one call's worlds are held until their obstacles are collected.
  test("leaves the module answering, and holding what it held before", async () => {
    await givenBackTo(before);
    const path = tamrel.shortestPath([-5, 5], [15, 5], { obstacles: collection(SQUARE) });
    assert.equal(path.geometry.coordinates.length, 4);
    await givenBackTo(before);
    assert.equal(tamrel.memoryInUse(), before);
  });

  test("a locateFile that is not a function", async () => {
    await assert.rejects(createTamrel({ locateFile: "tamrel-engine.wasm" }), TypeError);
  });
});
