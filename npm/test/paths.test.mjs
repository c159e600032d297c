// Paths, routes and graphs held to answers worked out by hand: a straight
// line when nothing lies between, the way round a square and round Turf's
// own example, no path out of a closed room, the two graphs' one difference,
// and the one-call shortestPath with each shape of GeoJSON it takes.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { FRAME, SQUARE, tamrel, withWorld } from "./support.mjs";

// The engine's distance: the square root of the sum of the squares.
function distance([ax, ay], [bx, by]) {
  const dx = bx - ax;
  const dy = by - ay;
  return Math.sqrt(dx * dx + dy * dy);
}

// Each link with its cost.
function linksOf(graph) {
  return Array.from(graph.costs, (cost, k) => [graph.links[2 * k], graph.links[2 * k + 1], cost]);
}

describe("a straight line when nothing lies between", () => {
  const cases = [
    ["an empty world", [], [1, 2], [4, 6]],
    ["past a square", [SQUARE], [-5, -5], [20, -5]],
    ["along a side of a square, touching none of it", [SQUARE], [-1, 10.5], [11, 10.5]],
    ["inside a closed frame", FRAME, [-3, -4], [5, 6]],
    ["the start the goal itself", [SQUARE], [-5, -5], [-5, -5]],
  ];
  for (const [name, obstacles, start, goal] of cases) {
    test(name, () =>
      withWorld(obstacles, (world) => {
        const path = world.shortestPath(start, goal);
        assert.deepEqual(path.geometry, { type: "LineString", coordinates: [start, goal] });
        assert.equal(path.properties.length, distance(start, goal));
        assert.deepEqual(path.properties.nodes, [0, SQUARE.length * obstacles.length + 1]);
      }),
    );
  }
});

describe("round obstacles", () => {
  test("round a square, by either of its two equal sides", () =>
    withWorld([SQUARE], (world) => {
      const path = world.shortestPath([-5, 5], [15, 5]);
      const [, first, second] = path.geometry.coordinates;
      assert.ok(
        [
          [[0, 0], [10, 0]],
          [[0, 10], [10, 10]],
        ].some((way) => JSON.stringify(way) === JSON.stringify([first, second])),
      );
      assert.equal(path.geometry.coordinates.length, 4);
      assert.equal(path.properties.length, Math.sqrt(50) + 10 + Math.sqrt(50));
    }));

  test("round Turf's own example, by the nearer side", () => {
    const path = tamrel.shortestPath([-5, -6], [9, -6], {
      obstacles: { type: "Polygon", coordinates: [[[0, -7], [5, -7], [5, -3], [0, -3], [0, -7]]] },
    });
    assert.deepEqual(path, {
      type: "Feature",
      geometry: { type: "LineString", coordinates: [[-5, -6], [0, -7], [5, -7], [9, -6]] },
      properties: { length: Math.sqrt(26) + 5 + Math.sqrt(17), nodes: [0, 1, 3, 5] },
    });
  });

  test("no path leaves a closed frame, and the walk has nowhere to go", () =>
    withWorld(FRAME, (world) => {
      assert.equal(world.shortestPath([0, 0], [50, 0]), null);
      assert.equal(world.shortestPath([50, 0], [0, 0]), null);
      assert.deepEqual(world.greedyRoute([0, 0], [50, 0]), {
        path: [[0, 0]],
        nodes: [0],
        outcome: "nowhere to go",
        length: 0,
      });
    }));
});

describe("the two graphs", () => {
  test("the tangent graph joins a start and a goal in clear view, the program's never", () =>
    withWorld([SQUARE], (world) => {
      const start = [-5, -5];
      const goal = [20, -5];
      const goalNode = SQUARE.length + 1;
      const isTheirs = ([a, b]) => a === 0 && b === goalNode;
      const visibility = world.graph(start, goal);
      const program = world.graph(start, goal, { rule: "program" });
      assert.deepEqual(linksOf(visibility).filter(isTheirs), [[0, goalNode, 25]]);
      assert.deepEqual(linksOf(program).filter(isTheirs), []);
      // The program's nodes are the corners in their order; the tangent
      // graph's, the corners where a path bends, by x then y.
      const corners = [[-5, -5], ...SQUARE, [20, -5]];
      const bends = [[-5, -5], [0, 0], [0, 10], [10, 0], [10, 10], [20, -5]];
      for (const [graph, nodes, numbers] of [[visibility, bends, [0, 0, 3, 1, 2, 1]], [program, corners, [0, 0, 1, 2, 3, 1]]]) {
        assert.deepEqual(Array.from(graph.nodes), nodes.flat());
        assert.deepEqual(Array.from(graph.obstacles), [-1, 0, 0, 0, 0, -1]);
        assert.deepEqual(Array.from(graph.corners), numbers);
        assert.deepEqual(Array.from(graph.distancesToGoal), nodes.map((corner) => distance(corner, goal)));
        assert.ok(graph.nodes instanceof Float64Array && graph.links instanceof Uint32Array);
      }
    }));

  test("the greedy walk goes round by the program graph, the shortest path straight", () =>
    withWorld([SQUARE], (world) => {
      const route = world.greedyRoute([-5, -5], [20, -5]);
      assert.equal(route.outcome, "goal");
      assert.ok(route.path.length > 2);
      assert.ok(route.length > 25);
      assert.equal(world.shortestPath([-5, -5], [20, -5]).properties.length, 25);
    }));
});

describe("the one call, in the shape of Turf", () => {
  const square = { type: "Polygon", coordinates: [[...SQUARE, SQUARE[0]]] };
  const feature = { type: "Feature", properties: null, geometry: square };
  const obstacleShapes = [
    ["a Polygon", square],
    ["a Feature", feature],
    ["a FeatureCollection", { type: "FeatureCollection", features: [feature] }],
    ["a MultiPolygon", { type: "MultiPolygon", coordinates: [square.coordinates] }],
    ["its JSON text", JSON.stringify(square)],
  ];
  const pointShapes = [
    ["positions", [-5, 5], [15, 5]],
    ["Points", { type: "Point", coordinates: [-5, 5] }, { type: "Point", coordinates: [15, 5] }],
    [
      "Features of Points",
      { type: "Feature", properties: {}, geometry: { type: "Point", coordinates: [-5, 5] } },
      { type: "Feature", properties: {}, geometry: { type: "Point", coordinates: [15, 5] } },
    ],
  ];
  const expected = withWorld([SQUARE], (world) => world.shortestPath([-5, 5], [15, 5]));
  for (const [obstaclesAre, obstacles] of obstacleShapes) {
    for (const [pointsAre, start, end] of pointShapes) {
      test(`obstacles as ${obstaclesAre}, ends as ${pointsAre}`, () => {
        assert.deepEqual(tamrel.shortestPath(start, end, { obstacles }), expected);
      });
    }
  }

  test("without obstacles, and with Turf's grid options, which change nothing", () => {
    assert.deepEqual(tamrel.shortestPath([0, 0], [3, 4]).geometry.coordinates, [[0, 0], [3, 4]]);
    assert.deepEqual(
      tamrel.shortestPath([-5, 5], [15, 5], { obstacles: square, units: "degrees", resolution: 0.5, minDistance: 0 }),
      expected,
    );
  });

  test("null when no path reaches the end", () => {
    const frame = {
      type: "FeatureCollection",
      features: FRAME.map((ring) => ({
        type: "Feature",
        properties: {},
        geometry: { type: "Polygon", coordinates: [[...ring, ring[0]]] },
      })),
    };
    assert.equal(tamrel.shortestPath([0, 0], [50, 50], { obstacles: frame }), null);
  });
});
