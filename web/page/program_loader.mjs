// The program's WebAssembly, compiled once for the whole visit. A served
// page fetches tamrel.wasm and compiles it while it downloads; a page opened
// from the file system cannot fetch a file, so it loads the same bytes from
// tamrel-wasm.js, a script the page's build packs them into
// (web/make_page.mjs). Each start of the program instantiates the compiled
// module again.

const WASM = "tamrel.wasm";
const PACKED = "tamrel-wasm.js";
// The name tamrel-wasm.js gives the packed bytes (base64).
const PACKED_NAME = "tamrelWasm";

async function fetchedAndCompiled() {
  let response;
  try {
    response = await fetch(WASM, { credentials: "same-origin" });
  } catch (error) {
    throw new Error(`its WebAssembly (${WASM}) could not be fetched: ${error.message}`);
  }
  if (!response.ok) {
    throw new Error(`its WebAssembly (${WASM}) is missing (the server answers ${response.status})`);
  }
  try {
    // A server that does not call it application/wasm makes the browser
    // refuse to compile it as it comes: then it is compiled once it is in,
    // as in a browser that cannot compile it as it comes.
    if (response.headers.get("content-type") === "application/wasm"
      && typeof WebAssembly.compileStreaming === "function") {
      return await WebAssembly.compileStreaming(response);
    }
    return await WebAssembly.compile(await response.arrayBuffer());
  } catch (error) {
    throw new Error(`its WebAssembly (${WASM}) is unreadable: ${error.message}`);
  }
}

function packedAndCompiled() {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = PACKED;
    script.onload = () => {
      const packed = globalThis[PACKED_NAME];
      delete globalThis[PACKED_NAME];
      script.remove();
      try {
        const bytes = Uint8Array.from(atob(packed), (c) => c.charCodeAt(0));
        resolve(WebAssembly.compile(bytes).catch((error) => {
          throw new Error(`its WebAssembly (${PACKED}) is unreadable: ${error.message}`);
        }));
      } catch (error) {
        reject(new Error(`its WebAssembly (${PACKED}) is unreadable: ${error.message}`));
      }
    };
    script.onerror = () => {
      script.remove();
      reject(new Error(`its WebAssembly (${PACKED}) is missing or unreadable`));
    };
    document.head.append(script);
  });
}

let compiled = null;

// The compiled module, its download begun at the first call.
export function compiledProgram(address = location) {
  if (!compiled) {
    compiled = address.protocol === "file:" ? packedAndCompiled() : fetchedAndCompiled();
  }
  return compiled;
}

// The option of createTamrel that instantiates the compiled module instead
// of fetching the WebAssembly itself; `failed(error)` when it cannot.
export function instantiating(module, failed) {
  return {
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module), failed);
      return {};
    },
  };
}
