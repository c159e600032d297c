// Where createTamrel finds its WebAssembly in Node: beside the module, or
// where locateFile says (a path, a file: URL, an http: URL); a file that is
// not there is a rejected promise, not a module half made.
import assert from "node:assert/strict";
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import createTamrel from "tamrel";

const installed = dirname(createRequire(import.meta.url).resolve("tamrel"));
const elsewhere = mkdtempSync(join(tmpdir(), "tamrel-wasm-"));
const moved = join(elsewhere, "engine.wasm");
copyFileSync(join(installed, "tamrel-engine.wasm"), moved);
after(() => rmSync(elsewhere, { recursive: true, force: true }));

async function answers(tamrel) {
  return tamrel.shortestPath([0, 0], [3, 4]).properties.length;
}

describe("the WebAssembly", () => {
  test("beside the module: locateFile is told its name and folder", async () => {
    const asked = [];
    const tamrel = await createTamrel({
      locateFile: (file, folder) => {
        asked.push([file, folder]);
        return new URL(file, folder);
      },
    });
    assert.deepEqual(asked, [["tamrel-engine.wasm", pathToFileURL(installed).href + "/"]]);
    assert.equal(await answers(tamrel), 5);
  });

  for (const [what, location] of [
    ["a path", moved],
    ["a file: URL", pathToFileURL(moved)],
    ["the text of a file: URL", pathToFileURL(moved).href],
  ]) {
    test(`where locateFile says, as ${what}`, async () => {
      assert.equal(await answers(await createTamrel({ locateFile: () => location })), 5);
    });
  }

  test("where locateFile says, over HTTP", async () => {
    const bytes = readFileSync(moved);
    const server = createServer((request, response) => {
      response.writeHead(request.url === "/engine.wasm" ? 200 : 404, { "Content-Type": "application/wasm" });
      response.end(request.url === "/engine.wasm" ? bytes : "");
    });
    await new Promise((listening) => server.listen(0, "127.0.0.1", listening));
    try {
      const origin = `http://127.0.0.1:${server.address().port}`;
      assert.equal(await answers(await createTamrel({ locateFile: () => `${origin}/engine.wasm` })), 5);
      await assert.rejects(createTamrel({ locateFile: () => `${origin}/missing.wasm` }), /answered 404/);
    } finally {
      server.close();
    }
  });

  test("a file that is not there", async () => {
    const missing = join(elsewhere, "missing.wasm");
    for (const location of [missing, pathToFileURL(missing)]) {
      await assert.rejects(createTamrel({ locateFile: () => location }), {
        code: "ENOENT",
        message: `createTamrel: there is no ${missing}: copy tamrel-engine.wasm from the tamrel package beside the bundle, or name where it is with createTamrel({ locateFile })`,
      });
    }
  });

  test("a file that is not WebAssembly", async () => {
    await assert.rejects(
      createTamrel({ locateFile: () => join(installed, "package.json") }),
      WebAssembly.CompileError,
    );
  });
});
