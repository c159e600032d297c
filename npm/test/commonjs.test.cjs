// The package from CommonJS, as require("tamrel") gives it: the same
// engine and answers as the ES module's, by either of the two names a
// CommonJS user writes.
"use strict";
const assert = require("node:assert/strict");
const { basename } = require("node:path");
const { test } = require("node:test");

const required = require("tamrel");

test("require gives the CommonJS entry, not the ES module", () => {
  assert.equal(basename(require.resolve("tamrel")), "tamrel.cjs");
  assert.equal(typeof required, "function");
  assert.equal(required.default, required);
});

test("its engine answers as the ES module's does", async () => {
  const { default: imported } = await import("tamrel");
  const obstacles = [[[0, 0], [10, 0], [10, 10], [0, 10]], [[20, -5], [30, -5], [25, 5]]];
  const [fromRequire, fromImport] = await Promise.all([required(), imported()]).then((engines) =>
    engines.map((tamrel) => {
      const world = new tamrel.World(obstacles);
      try {
        return world.shortestPath([-5, 5], [40, 0]);
      } finally {
        world.delete();
      }
    }),
  );
  assert.deepEqual(fromRequire.geometry.coordinates, [[-5, 5], [0, 0], [10, 0], [25, 5], [40, 0]]);
  assert.equal(fromRequire.properties.length, Math.sqrt(50) + 10 + Math.sqrt(250) + Math.sqrt(250));
  assert.deepEqual(fromRequire, fromImport);
});

test("a WebAssembly that is not there is a rejection, from CommonJS too", async () => {
  await assert.rejects(required({ locateFile: () => "/nowhere/tamrel-engine.wasm" }), { code: "ENOENT" });
});
