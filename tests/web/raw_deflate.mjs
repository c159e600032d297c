// Raw deflate streams for the page's modules under a Node that lacks them.
// Browsers' CompressionStream takes "deflate-raw", and the share link packs
// its world with it; Node has it from version 21.2, while Debian 12's Node
// (18) knows "gzip" and "deflate" alone. Where that is so, a stream of the
// same format is made from zlib's, and every other format is Node's own.
import { Duplex } from "node:stream";
import { createDeflateRaw, createInflateRaw } from "node:zlib";

function knowsRawDeflate() {
  try {
    new CompressionStream("deflate-raw");
    return true;
  } catch {
    return false;
  }
}

function withRawDeflate(Native, makeRaw) {
  return class {
    constructor(format) {
      if (format !== "deflate-raw") {
        return new Native(format);
      }
      const { readable, writable } = Duplex.toWeb(makeRaw());
      this.readable = readable;
      this.writable = writable;
    }
  };
}

if (!knowsRawDeflate()) {
  globalThis.CompressionStream = withRawDeflate(globalThis.CompressionStream, createDeflateRaw);
  globalThis.DecompressionStream = withRawDeflate(globalThis.DecompressionStream, createInflateRaw);
}
