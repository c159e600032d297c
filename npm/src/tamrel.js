// Tamrel for browsers and bundlers: createTamrel() fetches the WebAssembly
// from beside this module (bundlers see the URL below and ship the file), or
// from where options.locateFile says.
import { startTamrel } from "./tamrel-api.js";

export default function createTamrel(options) {
  return startTamrel(options, new URL("./tamrel.wasm", import.meta.url), fetchAndInstantiate);
}

async function fetchAndInstantiate(location, imports) {
  const response = await fetch(location);
  if (!response.ok) {
    throw new Error(`createTamrel: ${response.url || location} answered ${response.status} ${response.statusText}`);
  }
  // Compiled as it arrives where the server names it WebAssembly.
  if (response.headers.get("Content-Type") === "application/wasm") {
    return WebAssembly.instantiateStreaming(response, imports);
  }
  return WebAssembly.instantiate(await response.arrayBuffer(), imports);
}
