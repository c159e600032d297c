// Tamrel for Node: createTamrel() reads the WebAssembly from beside this
// module, or from where options.locateFile says (a path, a file: URL, or an
// http(s): URL, which is fetched).
import { readFile } from "node:fs/promises";

import { fetchWasm, startTamrel } from "./tamrel-api.js";

export default function createTamrel(options) {
  return startTamrel(options, new URL("./tamrel.wasm", import.meta.url), readAndInstantiate);
}

async function readAndInstantiate(location, imports) {
  const named = String(location);
  const bytes = /^https?:/.test(named)
    ? await (await fetchWasm(named)).arrayBuffer()
    : await readFile(named.startsWith("file:") ? new URL(named) : named);
  return WebAssembly.instantiate(bytes, imports);
}
