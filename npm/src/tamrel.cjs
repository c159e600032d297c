// Tamrel for CommonJS: require("tamrel") gives the createTamrel of the ES
// module, which it imports on the first call (the engine starts
// asynchronously anyway, so nothing is lost).
"use strict";

function createTamrel(options) {
  return import("./tamrel-node.js").then((loaded) => loaded.default(options));
}

module.exports = createTamrel;
module.exports.default = createTamrel;
