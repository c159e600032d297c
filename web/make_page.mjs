// Builds the page's folder from its sources (web/page) and the built
// program: the program runs once under Node (read_program.mjs), and what it
// lays out makes the page's layout, so that nothing of it is copied by hand.
// index.html gets the dialog as it stands while the program loads (inert,
// saying so) where the program's dialog will be, box for box, and the
// program's facts (web/page_facts.cpp) as data; tamrel.css gets the
// layout's measures and its screens (screen_layout.mjs); and the
// WebAssembly goes beside tamrel.js as it is, and packed into
// tamrel-wasm.js for a page opened from the file system.
//   node web/make_page.mjs PROGRAM_FOLDER PAGE_FOLDER
// PROGRAM_FOLDER holds tamrel.js and tamrel.wasm; the page's script bundle
// and icon are PAGE_FOLDER's already.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { controlPart, dialogPart, groupOf } from "./page/dialog_parts.mjs";
import { layoutOf, reflowProperties, withQueries } from "./page/screen_layout.mjs";
import { readProgram } from "./read_program.mjs";

const sources = path.join(path.dirname(fileURLToPath(import.meta.url)), "page");
const STAND_IN_MARK = "<!-- the program's dialog, as it stands while the program loads -->";
const FACTS_MARK = "<!-- the program's facts -->";

const escaped = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
  .replace(/"/g, "&quot;");
const VOID = new Set(["input"]);

function html({ tag, classes, attributes, properties, text, children }) {
  const style = Object.entries(properties).map(([name, value]) => `${name}: ${value}`).join("; ");
  const all = { ...(classes.length ? { class: classes.join(" ") } : {}), ...attributes, ...(style ? { style } : {}) };
  const opening = `<${tag}${Object.entries(all).map(([name, value]) =>
    (value === "" ? ` ${name}` : ` ${name}="${escaped(value)}"`)).join("")}>`;
  return VOID.has(tag) ? opening : `${opening}${escaped(text)}${children.map(html).join("")}</${tag}>`;
}

// The program's dialog as the page's backend makes it (tamrel_page.mjs),
// every control in its group, placed for a small screen as the backend
// places it, standing in for it: inert, its drawing area saying that the
// program loads.
function standIn(dialog) {
  const frame = dialogPart(dialog.width, dialog.height, dialog.caption);
  frame.classes.push("tamrel-stand-in");
  Object.assign(frame.attributes, { inert: "", "aria-hidden": "true" });
  const client = frame.children.find((part) => part.classes.includes("tamrel-client"));
  const placed = reflowProperties(dialog.controls);
  const group = (name) => client.children.find((part) => part.classes.includes(name));
  Object.assign(group("tamrel-fields").properties, placed.fields);
  for (const control of dialog.controls) {
    const part = controlPart(control);
    Object.assign(part.properties, placed.controls.get(control.id) || {});
    if (part.classes.includes("tamrel-picture")) {
      part.children.push({ tag: "p", classes: ["tamrel-loading"], attributes: {}, properties: {},
        text: "Loading Tamrel…", children: [] });
    }
    group(groupOf(control.kind)).children.push(part);
  }
  return html(frame);
}

async function main() {
  const [programFolder, pageFolder] = process.argv.slice(2);
  const wasm = path.join(programFolder, "tamrel.wasm");
  const { dialog, facts } = await readProgram(path.join(programFolder, "tamrel.js"), wasm);
  const layout = layoutOf(dialog);
  const page = fs.readFileSync(path.join(sources, "index.html"), "utf8");
  if (!page.includes(STAND_IN_MARK) || !page.includes(FACTS_MARK)) {
    throw new Error("index.html has no place for the dialog that stands in while the program loads, or its facts");
  }
  // The facts are the page's before the program runs: what a link may ask
  // is known before the program's clock is set. JSON has no "<" but in
  // strings, escaped here so that no text closes the script.
  fs.writeFileSync(path.join(pageFolder, "index.html"), page.replace(STAND_IN_MARK, standIn(dialog))
    .replace(FACTS_MARK, () => JSON.stringify(facts).replace(/</g, "\\u003c")));
  const measures = Object.entries(layout.properties).map(([name, value]) => `  ${name}: ${value};`).join("\n");
  const style = withQueries(fs.readFileSync(path.join(sources, "tamrel.css"), "utf8"), layout.queries);
  fs.writeFileSync(path.join(pageFolder, "tamrel.css"),
    `${style}\n/* The program's dialog's measures, and the page's own (web/page/screen_layout.mjs). */\n`
    + `:root {\n${measures}\n}\n`);
  fs.copyFileSync(path.join(programFolder, "tamrel.js"), path.join(pageFolder, "tamrel.js"));
  fs.copyFileSync(wasm, path.join(pageFolder, "tamrel.wasm"));
  fs.writeFileSync(path.join(pageFolder, "tamrel-wasm.js"),
    "// The program's WebAssembly (tamrel.wasm) for a page opened from the file system, which cannot fetch it.\n"
    + `globalThis.tamrelWasm = "${fs.readFileSync(wasm).toString("base64")}";\n`);
}

main().catch((error) => {
  console.error(`make_page.mjs: ${error.message}`);
  process.exit(1);
});
