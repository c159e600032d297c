// Tamrel for browsers and bundlers: createTamrel() fetches the WebAssembly
// from beside this module (bundlers see the URL below and ship the file), or
// from where options.locateFile says.
import { fetchWasm, startTamrel } from "./tamrel-api.js";

export default function createTamrel(options) {
  return startTamrel(options, new URL("./tamrel-engine.wasm", import.meta.url), fetchAndInstantiate);
}

async function fetchAndInstantiate(location, imports) {
  const response = await fetchWasm(location);
  // Compiled as it arrives where the server names it WebAssembly.
  if (response.headers.get("Content-Type") === "application/wasm") {
    return WebAssembly.instantiateStreaming(response, imports);
  }
  return WebAssembly.instantiate(await response.arrayBuffer(), imports);
}
