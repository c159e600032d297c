// The package's answers held to the native programs' for the same worlds, to
// the last bit: the program's worlds, graph and greedy route against
// tamrel-scene, and shortest paths and greedy routes for many pairs of
// points against the C++ face (tamrel_face_answers).
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import {
  CROWDED,
  FRAME,
  SPREAD,
  faceAnswers,
  randomObstacles,
  randomPairs,
  ringsOf,
  scene,
  tamrel,
  withFile,
  withWorld,
} from "./support.mjs";

// tamrel-scene's graph as World.graph gives it: each link once, from its
// lower node, in the order of that node's links.
function sceneGraph(json) {
  const links = [];
  const costs = [];
  json.links.forEach((nodeLinks, node) => {
    for (const link of nodeLinks) {
      if (link.target > node) {
        links.push(node, link.target);
        costs.push(link.cost);
      }
    }
  });
  return {
    nodes: json.nodes.flatMap((node) => [node.x, node.y]),
    obstacles: json.nodes.map((node) => node.poly),
    corners: json.nodes.map((node) => node.vertex),
    distancesToGoal: json.nodes.map((node) => node.h),
    links,
    costs,
  };
}

function plainArrays(graph) {
  return Object.fromEntries(Object.entries(graph).map(([name, numbers]) => [name, Array.from(numbers)]));
}


// The world's program graph, greedy route and, where the start and the goal
// do not see each other (so that both graphs are one), shortest path, for
// tamrel-scene's start and goal.
function assertAsScene(world, expected) {
  const { start, goal } = expected;
  assert.deepEqual(plainArrays(world.graph(start, goal, { rule: "program" })), sceneGraph(expected));
  const route = world.greedyRoute(start, goal);
  assert.deepEqual(route.nodes, expected.route);
  assert.deepEqual(route.path, expected.route.map((node) => [expected.nodes[node].x, expected.nodes[node].y]));
  assert.equal(route.length, expected.routeLength);
  assert.equal(route.outcome === "goal", expected.routeReachesGoal);
}

// Each corner of the package's world where tamrel-scene's stands, to the
// last bit.
function assertCornersAsScene(rings, polygons) {
  assert.deepEqual(
    rings.map((ring) => ring.length),
    polygons.map((polygon) => polygon.length),
  );
  rings.forEach((ring, i) =>
    ring.forEach((corner, k) =>
      corner.forEach((value, axis) => {
        const expected = polygons[i][k][axis];
        assert.ok(Object.is(value, expected), `obstacle ${i}, corner ${k}: ${value}, not ${expected}`);
      }),
    ),
  );
}

describe("the program's worlds, against tamrel-scene", () => {
  for (const [seed, regenerations] of [[1], [2], [3], [7], [42], [100], [2372], [31337], [4000000000], [7, 3]]) {
    const presses = regenerations ? ` after ${regenerations} presses of "Check Tamrel"` : "";
    test(`seed ${seed}${presses}: the obstacles, the program's graph, the greedy route`, () => {
      const again = regenerations ? ["--regenerations", String(regenerations)] : [];
      const expected = scene(["--seed", String(seed), ...again]);
      const world = tamrel.World.random(seed, { regenerations });
      try {
        const rings = ringsOf(world.toGeoJSON());
        assertCornersAsScene(rings, expected.polygons);
        assert.equal(world.obstacleCount, expected.polygons.length);
        // The seed's graph and route, node for node.
        assert.deepEqual(world.greedyRoute(expected.start, expected.goal).nodes, expected.route);
        assert.deepEqual(
          Array.from(world.graph(expected.start, expected.goal, { rule: "program" }).links),
          sceneGraph(expected).links,
        );
        // And to the last bit for the corners the package made.
        withFile("world.json", JSON.stringify({ polygons: rings }), (file) =>
          assertAsScene(world, scene(["--world", file])),
        );
      } finally {
        world.delete();
      }
    });
  }
});

describe("worlds of arrays, against tamrel-scene and the C++ face", () => {
  const met = new Set();
  const worlds = [
    ["a closed frame", FRAME, [[0, 0, 50, 0], [1, 2, -3, -4], [-50, 0, 50, 1], [40, 40, 0, 0], [0, 0, 0, 0]]],
    ["12 spread obstacles", randomObstacles(12, 1, SPREAD), randomPairs(40, 140, 1)],
    ["60 crowded obstacles", randomObstacles(60, 2, CROWDED), randomPairs(40, 280, 2)],
    ["320 spread obstacles", randomObstacles(320, 3, SPREAD), randomPairs(40, 580, 3)],
    ["320 crowded obstacles", randomObstacles(320, 4, CROWDED), randomPairs(40, 580, 4)],
  ];
  for (const [name, obstacles, pairs] of worlds) {
    test(`${name}: paths and routes for ${pairs.length} pairs of points`, () => {
      withWorld(obstacles, (world) =>
        withFile("world.json", JSON.stringify({ polygons: obstacles }), (file) => {
          const answers = faceAnswers(["--world", file], pairs);
          let scenesAsked = 0;
          pairs.forEach(([sx, sy, gx, gy], k) => {
            const answer = answers[k];
            if (answer.refused) {
              met.add("refused");
              const refusal = { name: "RangeError", message: answer.refused };
              assert.throws(() => world.shortestPath([sx, sy], [gx, gy]), refusal);
              return;
            }
            const path = world.shortestPath([sx, sy], [gx, gy]);
            if (answer.path === null) {
              met.add("no path");
              assert.equal(path, null);
            } else {
              assert.deepEqual(path.geometry.coordinates, answer.path.points);
              assert.deepEqual(path.properties.nodes, answer.path.nodes);
              assert.equal(path.properties.length, answer.path.length);
            }
            const { points, ...route } = answer.greedy;
            assert.deepEqual(world.greedyRoute([sx, sy], [gx, gy]), { path: points, ...route });
            met.add(route.outcome);
            if (scenesAsked++ < 3) {
              assertAsScene(world, scene(["--world", file, "--start", `${sx},${sy}`, "--goal", `${gx},${gy}`]));
            }
          });
        }),
      );
    });
  }

  test("the pairs met every way a walk ends, a goal out of reach, and points inside obstacles", () => {
    assert.deepEqual([...met].sort(), ["goal", "no path", "nowhere to go", "refused", "would walk back"]);
  });
});
