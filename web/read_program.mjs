// Runs the page's built program under Node, on a page of its own that keeps
// only what the program lays out: its dialog and every control, as the
// backend hands them to the real page (platform/web/web_backend.cpp), and
// the program's facts (web/page_facts.cpp). The page is then built from
// them (web/make_page.mjs) with nothing of the program copied by hand.
import fs from "node:fs";
import vm from "node:vm";

// The backend's numbers for an event: the window closed (web_backend.cpp).
const CLOSE = 5;
const EVENT_FIELDS = 7;

// { dialog: { id, width, height, caption, controls: [{ id, kind, x, y,
// width, height, border, align, visible, text }] }, facts }
export async function readProgram(scriptPath, wasmPath) {
  // The script defines createTamrel for a browser page; here, for this one.
  const context = vm.createContext({ console, performance, TextDecoder, setTimeout, clearTimeout });
  vm.runInContext(`${fs.readFileSync(scriptPath, "utf8")}\nthis.createTamrel = createTamrel;`, context,
    { filename: scriptPath });
  let dialog = null;
  let close = null;
  const closing = new Promise((resolve) => { close = resolve; });
  let ended = null;
  const end = new Promise((resolve) => { ended = resolve; });
  let closed = false;
  const page = {
    createDialog(id, width, height, caption) {
      dialog = dialog || { id, width, height, caption, controls: [] };
    },
    addControl(dialogId, id, kind, x, y, width, height, border, align, visible, text) {
      if (dialog && dialogId === dialog.id) {
        dialog.controls.push({ id, kind, x, y, width, height, border, align, visible, text });
      }
    },
    show() {},
    present() {},
    focus() {},
    destroy() {},
    // The program waits for input until its facts have been read; then its
    // dialog is closed, which ends it.
    nextEvent: () => closing,
    takeEvent(heap, at) {
      if (closed || !dialog) {
        return 0;
      }
      closed = true;
      heap.fill(0, at, at + EVENT_FIELDS);
      heap[at] = CLOSE;
      heap[at + 1] = dialog.id;
      return 1;
    },
    ended: (exitCode) => ended(exitCode),
  };
  const module = await context.createTamrel({ tamrelPage: page, wasmBinary: fs.readFileSync(wasmPath) });
  const facts = JSON.parse(module.UTF8ToString(module._tamrelPageFacts()));
  close();
  const exitCode = await end;
  if (!dialog || exitCode !== 0) {
    throw new Error(`the program made no dialog or ended with exit code ${exitCode}`);
  }
  return { dialog, facts };
}
