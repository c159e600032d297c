// GeoJSON read in every shape that holds polygons, and written back: the
// package's own reads back to the same world, and the C++ face reads it to
// the same answers.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { SPREAD, faceAnswers, randomObstacles, randomPairs, tamrel, withFile } from "./support.mjs";

const TRIANGLE = [[0, 0], [4, 0], [4, 3], [0, 0]];
const CLOCKWISE = [[0, 0], [0, 10], [10, 10], [10, 0], [0, 0]];
const COUNTER_CLOCKWISE = CLOCKWISE.slice().reverse();
const HOLE = [[2, 2], [2, 3], [3, 3], [2, 2]];
const FAR = [[20, 20], [24, 20], [24, 23], [20, 20]];

function polygon(...rings) {
  return { type: "Polygon", coordinates: rings };
}

function feature(geometry) {
  return { type: "Feature", properties: { name: "kept out" }, geometry };
}

function readRings(geojson) {
  const world = tamrel.World.fromGeoJSON(geojson);
  try {
    return world.toGeoJSON().features.map((written) => written.geometry.coordinates);
  } finally {
    world.delete();
  }
}

describe("GeoJSON read", () => {
  const cases = [
    ["a Polygon", polygon(TRIANGLE), [[TRIANGLE]]],
    ["a clockwise Polygon, turned round", polygon(CLOCKWISE), [[[[10, 0], [10, 10], [0, 10], [0, 0], [10, 0]]]]],
    ["a Polygon with a hole, the hole kept clockwise", polygon(COUNTER_CLOCKWISE, HOLE), [[COUNTER_CLOCKWISE, HOLE]]],
    ["a ring without its closing corner", polygon(TRIANGLE.slice(0, 3)), [[TRIANGLE]]],
    ["positions with a height", polygon(TRIANGLE.map(([x, y]) => [x, y, 7])), [[TRIANGLE]]],
    ["a MultiPolygon", { type: "MultiPolygon", coordinates: [[TRIANGLE], [FAR]] }, [[TRIANGLE], [FAR]]],
    ["a Feature", feature(polygon(TRIANGLE)), [[TRIANGLE]]],
    ["a Feature without a geometry", feature(null), []],
    [
      "a FeatureCollection of both kinds",
      {
        type: "FeatureCollection",
        features: [feature({ type: "MultiPolygon", coordinates: [[FAR]] }), feature(polygon(TRIANGLE))],
      },
      [[FAR], [TRIANGLE]],
    ],
    [
      "a GeometryCollection",
      {
        type: "GeometryCollection",
        geometries: [polygon(FAR), { type: "GeometryCollection", geometries: [polygon(TRIANGLE)] }],
      },
      [[FAR], [TRIANGLE]],
    ],
    ["an empty FeatureCollection", { type: "FeatureCollection", features: [] }, []],
    ["its JSON text", JSON.stringify({ type: "MultiPolygon", coordinates: [[TRIANGLE], [FAR]] }), [[TRIANGLE], [FAR]]],
  ];
  for (const [name, geojson, rings] of cases) {
    test(name, () => assert.deepEqual(readRings(geojson), rings));
  }
});

describe("GeoJSON written back", () => {
  test("as RFC 7946 has it: a Feature a polygon, its ring closed and counter-clockwise", () => {
    const world = new tamrel.World([CLOCKWISE.slice(0, 4), TRIANGLE]);
    try {
      const written = world.toGeoJSON();
      assert.equal(written.type, "FeatureCollection");
      assert.equal(written.features.length, 2);
      for (const each of written.features) {
        assert.deepEqual(Object.keys(each).sort(), ["geometry", "properties", "type"]);
        assert.equal(each.type, "Feature");
        assert.equal(each.geometry.type, "Polygon");
        assert.equal(each.geometry.coordinates.length, 1);
        const ring = each.geometry.coordinates[0];
        assert.deepEqual(ring[0], ring[ring.length - 1]);
        let twiceArea = 0;
        for (let k = 0; k + 1 < ring.length; ++k) {
          twiceArea += ring[k][0] * ring[k + 1][1] - ring[k + 1][0] * ring[k][1];
        }
        assert.ok(twiceArea > 0);
      }
    } finally {
      world.delete();
    }
  });

  for (const [name, make] of [
    ["the program's world for seed 7", () => tamrel.World.random(7)],
    ["320 spread obstacles", () => new tamrel.World(randomObstacles(320, 5, SPREAD))],
  ]) {
    test(`${name}: read back to the same world, by the package and by the C++ face`, () => {
      const world = make();
      const written = world.toGeoJSON();
      const again = tamrel.World.fromGeoJSON(written);
      try {
        assert.deepEqual(again.toGeoJSON(), written);
        const pairs = randomPairs(20, 600, 5);
        const answers = withFile("world.geojson", JSON.stringify(written), (file) =>
          faceAnswers(["--geojson", file], pairs),
        );
        pairs.forEach(([sx, sy, gx, gy], k) => {
          if (answers[k].refused) {
            assert.throws(() => again.shortestPath([sx, sy], [gx, gy]), { message: answers[k].refused });
          } else {
            assert.deepEqual(again.shortestPath([sx, sy], [gx, gy]), world.shortestPath([sx, sy], [gx, gy]));
            assert.deepEqual(
              world.shortestPath([sx, sy], [gx, gy]).geometry.coordinates,
              answers[k].path.points,
            );
          }
        });
      } finally {
        world.delete();
        again.delete();
      }
    });
  }
});
