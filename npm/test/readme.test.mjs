// The installed README's example for Node, run as a reader would copy it:
// it prints what the README says it prints.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const readme = readFileSync(join(dirname(createRequire(import.meta.url).resolve("tamrel")), "README.md"), "utf8");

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
