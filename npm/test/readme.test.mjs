// The installed README's example for Node, run as a reader would copy it:
// it prints what the README says it prints; and the README's figures, held
// to the installed files and to worlds of the size they speak of.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

import { SPREAD, randomObstacles, tamrel } from "./support.mjs";

const installed = dirname(createRequire(import.meta.url).resolve("tamrel"));
const readme = readFileSync(join(installed, "README.md"), "utf8");

// The one figure of the README that this pattern finds, as numbers.
function figure(pattern) {
  const found = [...readme.matchAll(pattern)];
  assert.equal(found.length, 1, `the README says ${pattern} ${found.length} times`);
  return found[0].slice(1).map(Number);
}

test("the README's size of the WebAssembly, gzipped, to the nearest 10 kB", () => {
  const [kilobytes] = figure(/`tamrel-engine\.wasm`, about (\d+) kB gzipped/g);
  const gzipped = gzipSync(readFileSync(join(installed, "tamrel-engine.wasm")), { level: 9 }).length;
  assert.equal(Math.round(gzipped / 10000) * 10, kilobytes, `${gzipped} bytes gzipped`);
});

test("the README's memory of a world's sight, for as many obstacles as it says", () => {
  const [megabytes, obstacles] = figure(/under (\d+) MB for (\d+) obstacles/g);
  for (const seed of [1, 2, 3]) {
    const before = tamrel.memoryInUse();
    const world = new tamrel.World(randomObstacles(obstacles, seed, SPREAD));
    try {
      assert.ok(tamrel.memoryInUse() - before < megabytes * 1e6, `${tamrel.memoryInUse() - before} bytes`);
    } finally {
      world.delete();
    }
  }
});

test("the README's example for Node", () => {
  const section = readme.split(/^## /m).find((part) => part.startsWith("In Node\n"));
  const [, program, printed] = section.match(/```js\n([\s\S]*?)```\n\nprints `([^`]*)`/);
  // Beside this file, where 'tamrel' is installed.
  const file = join(dirname(fileURLToPath(import.meta.url)), "readme-example.mjs");
  writeFileSync(file, program);
  try {
    assert.equal(execFileSync(process.execPath, [file], { encoding: "utf8" }), `${printed}\n`);
  } finally {
    rmSync(file);
  }
});
