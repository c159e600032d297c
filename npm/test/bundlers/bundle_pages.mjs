// Bundles page.mjs with webpack, Vite, esbuild and Rollup, each set up as its
// own documentation starts a project, plus the one line the package's README
// gives for it: a page of each in pages/NAME/index.html under the folder
// this runs in, where the tamrel package is installed.
//   node bundle_pages.mjs
import { copyFileSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";

import nodeResolve from "@rollup/plugin-node-resolve";
import { importMetaAssets } from "@web/rollup-plugin-import-meta-assets";
import { build as esbuild } from "esbuild";
import { rollup } from "rollup";
import { build as vite } from "vite";
import webpack from "webpack";

const here = process.cwd();
const pages = join(here, "pages");
const entry = join(here, "page.mjs");

function page(name, script) {
  return `<!doctype html>
<html lang="en">
  <head>
    <meta charset="utf-8" />
    <title>tamrel bundled by ${name}</title>
    ${script}
  </head>
  <body></body>
</html>
`;
}

const SIZE_HINTS = new Set(["AssetsOverSizeLimitWarning", "EntrypointsOverSizeLimitWarning", "NoAsyncChunksWarning"]);

const MODULE = '<script type="module" src="./main.js"></script>';

const BUNDLERS = {
  async webpack(out) {
    const stats = await new Promise((done, failed) =>
      webpack({ mode: "production", context: here, entry, output: { path: out, filename: "main.js" } }).run(
        (error, result) => (error ? failed(error) : done(result)),
      ),
    );
    // webpack's hints on the sizes of assets speak of a page's weight, which
    // the WebAssembly's own figure in the README covers; any other warning is
    // the package's.
    const warnings = stats.compilation.warnings.filter((warning) => !SIZE_HINTS.has(warning.name));
    if (stats.hasErrors() || warnings.length > 0) {
      throw new Error([...stats.compilation.errors, ...warnings].map(String).join("\n"));
    }
    writeFileSync(join(out, "index.html"), page("webpack", '<script defer src="./main.js"></script>'));
  },

  async vite(out) {
    const source = join(here, "vite-source");
    mkdirSync(source, { recursive: true });
    copyFileSync(entry, join(source, "page.mjs"));
    writeFileSync(join(source, "index.html"), page("Vite", '<script type="module" src="./page.mjs"></script>'));
    const warnings = [];
    await vite({
      root: source,
      // Served from pages/vite/, not from the server's root.
      base: "./",
      logLevel: "silent",
      build: { outDir: out, emptyOutDir: true, rollupOptions: { onwarn: (warning) => warnings.push(String(warning)) } },
    });
    if (warnings.length > 0) {
      throw new Error(warnings.join("\n"));
    }
  },

  async esbuild(out) {
    const result = await esbuild({ entryPoints: [entry], bundle: true, format: "esm", outfile: join(out, "main.js") });
    if (result.warnings.length > 0) {
      throw new Error(JSON.stringify(result.warnings));
    }
    // The README's line for esbuild, which does not follow new URL(): the
    // WebAssembly copied beside the bundle.
    copyFileSync(createRequire(entry).resolve("tamrel/tamrel-engine.wasm"), join(out, "tamrel-engine.wasm"));
    writeFileSync(join(out, "index.html"), page("esbuild", MODULE));
  },

  async rollup(out) {
    const warnings = [];
    const bundle = await rollup({
      input: entry,
      // The README's line for Rollup: the plugin that ships what new URL() names.
      plugins: [nodeResolve({ browser: true }), importMetaAssets()],
      onwarn: (warning) => warnings.push(String(warning)),
    });
    await bundle.write({ dir: out, format: "es", entryFileNames: "main.js" });
    await bundle.close();
    if (warnings.length > 0) {
      throw new Error(warnings.join("\n"));
    }
    writeFileSync(join(out, "index.html"), page("Rollup", MODULE));
  },
};

for (const [name, bundle] of Object.entries(BUNDLERS)) {
  const out = join(pages, name);
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  try {
    await bundle(out);
  } catch (error) {
    console.error(`${name} could not bundle the page:\n${error.stack ?? error}`);
    process.exitCode = 1;
  }
}
