// The forms an obstacle takes in new World(...): an array of corners, a
// GeoJSON Polygon's rings (closed or not), a Polygon, a Feature of one; each
// the same world as its corners make. And the forms refused, by obstacle,
// hole and corner, before the engine is asked.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { SQUARE, tamrel, withWorld } from "./support.mjs";

const TRIANGLE = [[20, -5], [30, -5], [25, 5]];
const closed = (ring) => [...ring, ring[0]];
const polygon = (ring) => ({ type: "Polygon", coordinates: [closed(ring)] });

const FORMS = [
  ["GeoJSON rings, closed", [[closed(SQUARE)], [closed(TRIANGLE)]]],
  ["GeoJSON rings, open", [[SQUARE], [TRIANGLE]]],
  ["Polygons", [polygon(SQUARE), polygon(TRIANGLE)]],
  ["Features of Polygons", [polygon(SQUARE), polygon(TRIANGLE)].map((geometry) => ({ type: "Feature", properties: {}, geometry }))],
  ["corners and a Polygon", [SQUARE, polygon(TRIANGLE)]],
];

describe("obstacles in new World", () => {
  const expected = withWorld([SQUARE, TRIANGLE], (world) => [world.toGeoJSON(), world.shortestPath([-5, 5], [40, 0])]);
  for (const [what, obstacles] of FORMS) {
    test(`as ${what}, the world their corners make`, () => {
      assert.deepEqual(withWorld(obstacles, (world) => [world.toGeoJSON(), world.shortestPath([-5, 5], [40, 0])]), expected);
    });
  }

  const REFUSED = [
    ["a Polygon without rings", [SQUARE, { type: "Polygon", coordinates: [] }], /^obstacle 1: expected rings of \[x, y\] corners/],
    ["an outline's corner of strings", [[[[0, 0], ["1", "0"], [1, 1]]]], /^obstacle 0: corner 1 is not an \[x, y\] pair/],
    ["a hole's corner missing", [polygon(SQUARE), { type: "Polygon", coordinates: [closed(SQUARE), [[1, 1], , [2, 2]]] }],
      /^obstacle 1: hole 0: corner 1 is not an \[x, y\] pair/],
    ["a Feature of a Point", [{ type: "Feature", properties: {}, geometry: { type: "Point", coordinates: [0, 0] } }],
      /^obstacle 0: expected an array of \[x, y\] corners/],
  ];
  for (const [what, obstacles, message] of REFUSED) {
    test(`refused: ${what}`, () => {
      assert.throws(() => new tamrel.World(obstacles), (error) => error.constructor === TypeError && message.test(error.message));
    });
  }

  test("refused: a boundary's corner that is no pair", () => {
    assert.throws(() => new tamrel.World([SQUARE], { boundary: [[-50, -50], [50], [50, 50]] }), {
      name: "TypeError",
      message: "the boundary: corner 1 is not an [x, y] pair of numbers",
    });
  });
});
