// The names of the tamrel package for TypeScript in CommonJS: require("tamrel")
// is createTamrel, its types those of the ES module.
import type * as tamrel from "./tamrel.js" with { "resolution-mode": "import" };

declare const createTamrel: typeof tamrel.default & { default: typeof tamrel.default };
export = createTamrel;
