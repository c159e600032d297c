// Tamrel for Node: createTamrel() reads the WebAssembly from beside this
// module, or from where options.locateFile says (a path, a file: URL, or an
// http(s): URL, which is fetched).
import { readFile } from "node:fs/promises";
import { fileURLToPath } from "node:url";

import { fetchWasm, startTamrel } from "./tamrel-api.js";

export default function createTamrel(options) {
  return startTamrel(options, new URL("./tamrel-engine.wasm", import.meta.url), readAndInstantiate);
}

async function readAndInstantiate(location, imports) {
  const named = String(location);
  const bytes = /^https?:/.test(named)
    ? await (await fetchWasm(named)).arrayBuffer()
    : await readWasm(named.startsWith("file:") ? fileURLToPath(named) : named);
  return WebAssembly.instantiate(bytes, imports);
}

// A bundle of this module lies elsewhere than the package: the file it looks
// for beside itself is only there when the bundler copied it.
async function readWasm(path) {
  try {
    return await readFile(path);
  } catch (error) {
    if (error.code !== "ENOENT") {
      throw error;
    }
    const missing = new Error(
      `createTamrel: there is no ${path}: ` +
        "copy tamrel-engine.wasm from the tamrel package beside the bundle, " +
        "or name where it is with createTamrel({ locateFile })",
      { cause: error },
    );
    missing.code = error.code;
    throw missing;
  }
}
