// The package bundled for Node by esbuild: the bundle lies away from the
// package, so its WebAssembly is there only once copied beside it, as the
// README says, and until then the error says where it looked and what to do.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { build } from "esbuild";

test("a Node bundle finds the WebAssembly copied beside it, and names it when it is not", async () => {
  const folder = mkdtempSync(join(tmpdir(), "tamrel-bundle-"));
  // Beside this file, where 'tamrel' is installed.
  const entry = join(dirname(fileURLToPath(import.meta.url)), "node-bundle-entry.mjs");
  writeFileSync(
    entry,
    'import createTamrel from "tamrel";\n' +
      "const tamrel = await createTamrel();\n" +
      "console.log(tamrel.shortestPath([0, 0], [3, 4]).properties.length);\n",
  );
  try {
    const bundle = join(folder, "program.mjs");
    await build({ entryPoints: [entry], bundle: true, platform: "node", format: "esm", outfile: bundle, logLevel: "silent" });
    const run = () => spawnSync(process.execPath, [bundle], { encoding: "utf8" });
    const wasm = join(folder, "tamrel-engine.wasm");
    const without = run();
    assert.notEqual(without.status, 0);
    assert.ok(
      without.stderr.includes(`createTamrel: there is no ${wasm}: copy tamrel-engine.wasm from the tamrel package`),
      without.stderr,
    );
    copyFileSync(createRequire(entry).resolve("tamrel/tamrel-engine.wasm"), wasm);
    assert.deepEqual([run().stdout, run().status], ["5\n", 0]);
  } finally {
    rmSync(folder, { recursive: true, force: true });
    rmSync(entry);
  }
});
