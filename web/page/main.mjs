// Starts Tamrel in the page: the program's clock begins at the seed's second,
// so that the world it scatters is the one of that seed; the page says how the
// program ended, offers to start it again, and shares the seed.
import { ExplorePanel } from "./explore.mjs";
import { PageLayout } from "./page_layout.mjs";
import { compiledProgram, instantiating } from "./program_loader.mjs";
import { frameAsked, frameShared, ignoredNotice, seedAsked } from "./share_link.mjs";
import { TamrelPage } from "./tamrel_page.mjs";

const realNow = Date.now.bind(Date);
// The program's facts as the page's build read them (web/make_page.mjs): a
// link's seed is read before the program's clock is set.
const builtFacts = JSON.parse(document.getElementById("program-facts").textContent);
// The smallest module with a vector instruction (v128 of i8x16.splat): a
// browser that compiles it runs the program's WebAssembly.
const VECTOR_MODULE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
  10, 8, 1, 6, 0, 65, 0, 253, 15, 11]);
const NEEDS = "Tamrel needs a browser that runs WebAssembly with its vector instructions: "
  + "Chrome or Edge 91, Firefox 89, Safari 16.4 or later.";

const tamrel = {
  seed: null,
  running: false,
  frames: 0,
  // When the first picture reached the canvas, in ms from the page's load.
  firstFrameMs: null,
  page: null,
  module: null,
  // A test may watch each picture as it is put on the canvas.
  watchPresent: null,
  // The presses of "Check Tamrel" when Explore last changed the world: the
  // world is the seed's again after the next press.
  changedAt: null,
  // True while a change through the seam shows its frame.
  changing: false,
  // The last state of the program's world shown (web/page_state.h).
  lastState: null,
  explore: null,
  // The program's facts (web/page_facts.cpp), once its module has started.
  facts: null,
  // Where the page puts the dialog and the panel (page_layout.mjs).
  layout: null,
  // True once the link's frame is made again, for this start.
  linkFrameMade: false,
};
window.tamrel = tamrel;

function startClockAt(seed) {
  const offset = seed * 1000 - realNow();
  Date.now = () => realNow() + offset;
}

function showStatus(text) {
  document.getElementById("status").textContent = text;
}

// The command and the link that make the frame now on the canvas (the
// seed's first frame until the program tells its state).
function showShare(seed, state = null, changed = false) {
  document.getElementById("share-seed").hidden = changed;
  document.getElementById("share-changed").hidden = !changed;
  const { command, link } = frameShared(location.href, seed, state, tamrel.facts);
  // The page is touched only when the text changes.
  const commandShown = document.getElementById("scene-command");
  if (commandShown.textContent !== command || document.getElementById("share").hidden) {
    document.getElementById("seed").textContent = String(seed);
    document.getElementById("same-world").href = link;
    commandShown.textContent = command;
    document.getElementById("share").hidden = false;
  }
}

// A slice of a replay's presses of "Check Tamrel" takes about this long, so
// that the tab answers input between two slices well within 100 ms.
const SLICE_MS = 40;

const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));

// A shared frame made again through the program's own input: the presses of
// "Check Tamrel", a left click at the start, a right click at the goal, and
// the mouse moved to the cursor. The presses go in slices, each as many as
// the last slice shows the program handles in SLICE_MS, with the browser's
// frame between two (the presses made so far shown); a program ended or
// started again ends the replay.
async function replay(asked) {
  const page = tamrel.page;
  const current = () => tamrel.page === page && tamrel.running;
  while (!page.dialog) {
    if (!current()) {
      return;
    }
    await nextFrame();
  }
  const wanted = asked.regenerations || 0;
  const progress = document.getElementById("replay-progress");
  progress.max = wanted;
  progress.value = 0;
  progress.hidden = wanted === 0;
  let pressed = 0;
  let slice = 1;
  while (pressed < wanted && current()) {
    const count = Math.min(slice, wanted - pressed);
    const began = performance.now();
    for (let k = 0; k < count; ++k) {
      page.pressButtonNamed("Check Tamrel");
    }
    await page.settled();
    const took = performance.now() - began;
    pressed += count;
    progress.value = pressed;
    // At most twice the last slice: a quick one may have been luck.
    slice = Math.max(1, Math.min(2 * count, Math.floor(count * SLICE_MS / Math.max(took, 1))));
    await nextFrame();
  }
  progress.hidden = true;
  if (!current()) {
    return;
  }
  if (asked.start) {
    page.atWorldPoint(...asked.start, 0);
  }
  if (asked.goal) {
    page.atWorldPoint(...asked.goal, 2);
  }
  if (asked.cursor) {
    page.atWorldPoint(...asked.cursor);
  }
}

function runsWebAssembly() {
  try {
    return typeof WebAssembly === "object" && WebAssembly.validate(VECTOR_MODULE)
      && new WebAssembly.Module(VECTOR_MODULE) instanceof WebAssembly.Module;
  } catch (error) {
    return false;
  }
}

// The page's state beside the frame (web/page_state.h) at `at` in the
// module's memory, by the names of its fields. The call that gave it comes
// first: the memory may grow in it, and an older view of it is dead.
function stateAt(at) {
  const names = tamrel.facts.stateFields;
  const fields = new Int32Array(tamrel.module.HEAPU8.buffer, at, names.length);
  const state = {};
  names.forEach((name, k) => { state[name] = fields[k]; });
  return state;
}

// What the last state shown was worked out for: the description and the
// shared command are made again only when what they say changes. The
// command changes with every move of the mouse (its cursor); it is written
// once a frame of the browser's at most, so that the page's layout is not
// made again between a move and the next, when the next asks where the
// dialog is.
const shown = { revision: null, share: null, shareToShow: null };

function showShareOf(state) {
  const share = { regenerations: state.regenerations, start: [state.startX, state.startY],
    goal: [state.goalX, state.goalY], cursor: [state.cursorX, state.cursorY],
    changed: tamrel.changedAt === state.regenerations };
  const key = JSON.stringify(share);
  if (key === shown.share) {
    return;
  }
  shown.share = key;
  if (shown.shareToShow === null) {
    requestAnimationFrame(() => {
      const latest = shown.shareToShow;
      shown.shareToShow = null;
      showShare(tamrel.seed, latest, latest.changed);
    });
  }
  shown.shareToShow = share;
}

function showState(state) {
  tamrel.lastState = state;
  showShareOf(state);
  if (state.revision !== shown.revision) {
    shown.revision = state.revision;
    describeWorld(state);
  }
  tamrel.explore.stateShown(state);
}

// A change of the world through the module's seam: `call` makes it, shows
// its frame and returns the state it leaves (null when nothing changed),
// which is shown here, once, rather than asked again for the frame. The
// world is no seed's any more, unless it is the seed's own again.
tamrel.change = (call, seedWorld = false) => {
  tamrel.changing = true;
  let at;
  try {
    at = call(tamrel.explore.wantsFigures ? 1 : 0);
  } finally {
    tamrel.changing = false;
  }
  if (!at) {
    return false;
  }
  const state = stateAt(at);
  tamrel.changedAt = seedWorld ? null : state.regenerations;
  showState(state);
  return true;
};

// The state now, shown.
tamrel.showStateNow = () => {
  showState(stateAt(tamrel.module._tamrelPageState(tamrel.explore.wantsFigures ? 1 : 0)));
};

// What the drawing area shows, in words, from the program's own figures.
function describeWorld({ obstacles, startX, startY, goalX, goalY, reaches, steps }) {
  const route = reaches
    ? `the greedy route reaches the goal in ${steps} step${steps === 1 ? "" : "s"}`
    : `the greedy route stops after ${steps} step${steps === 1 ? "" : "s"} without reaching the goal`;
  tamrel.page.describe(`The drawing area: ${obstacles} obstacle${obstacles === 1 ? "" : "s"}, `
    + `the start at (${startX}, ${startY}), `
    + `the goal at (${goalX}, ${goalY}); ${route}.`);
}

// What the page says at the program's end of the edits it kept.
function keptWords(kept) {
  return kept ? " Your edits are kept: \"Start Tamrel again\" brings back the world you edited." : "";
}

function offerRestart(text) {
  showStatus(text);
  const again = document.getElementById("again");
  again.hidden = false;
  again.focus();
}

function fail(text) {
  tamrel.running = false;
  document.getElementById("program").replaceChildren();
  showStatus(text);
  document.body.classList.add("failed");
}

function start() {
  document.getElementById("again").hidden = true;
  // No restart is offered where none could work.
  if (!runsWebAssembly()) {
    fail(`${NEEDS} This one does not.`);
    return;
  }
  if (typeof createTamrel !== "function") {
    fail("Tamrel could not be loaded: its program (tamrel.js) is missing or unreadable.");
    return;
  }
  const asked = seedAsked(new URLSearchParams(location.search), builtFacts);
  const seed = asked.seed !== null ? asked.seed : Math.floor(realNow() / 1000);
  tamrel.seed = seed;
  tamrel.linkFrameMade = false;
  // The program that ended is gone: nothing asks it for figures any more.
  tamrel.module = null;
  shown.revision = null;
  shown.share = null;
  // A restart's button goes as the program comes: its dialog takes the focus.
  const restart = tamrel.page !== null;
  tamrel.page = new TamrelPage(document.getElementById("program"), {
    takeFocus: restart,
    onPresent: (canvas) => {
      tamrel.frames += 1;
      if (tamrel.firstFrameMs === null) {
        tamrel.firstFrameMs = performance.now();
      }
      // A frame that a change through the seam shows comes with its state.
      if (tamrel.module && !tamrel.changing) {
        tamrel.showStateNow();
      }
      if (tamrel.watchPresent) {
        tamrel.watchPresent(canvas);
      }
    },
    onEnded: (exitCode) => {
      tamrel.running = false;
      offerRestart(`Tamrel ended with exit code ${exitCode}.${keptWords(tamrel.explore.programEnded())}`);
    },
    pending: () => shown.shareToShow !== null || tamrel.explore.pending,
  });
  tamrel.running = true;
  // The program's dialog stands in place while it loads, and says so.
  showStatus(tamrel.layout.standInDialog() ? "" : "Loading Tamrel…");
  showShare(seed);
  const failed = (error) => fail(`Tamrel could not be loaded: ${error && error.message ? error.message : error}`);
  const program = {
    tamrelPage: tamrel.page,
    preRun: [() => startClockAt(seed)],
    // The module is whole before its main runs: the first frame is
    // described and shared already.
    onRuntimeInitialized: () => {
      tamrel.facts = JSON.parse(program.UTF8ToString(program._tamrelPageFacts()));
      tamrel.page.facts = tamrel.facts;
      tamrel.module = program;
      tamrel.changedAt = null;
    },
    onAbort: (reason) => {
      tamrel.running = false;
      tamrel.page.removeAll();
      offerRestart(`Tamrel stopped: ${reason}${keptWords(tamrel.explore.programEnded())}`);
    },
  };
  compiledProgram().then((wasm) => createTamrel(Object.assign(program, instantiating(wasm, failed)))).then(() => {
    tamrel.showStateNow();
    tamrel.explore.programStarted();
    const shared = frameAsked(new URLSearchParams(location.search), tamrel.facts);
    const notices = [asked.notice, shared.notice, ignoredNotice(location.href)].filter(Boolean).join(" ");
    const presses = shared.asked.regenerations || 0;
    showStatus(presses > 0 ? [notices, `The link's frame is made again: ${presses} press${presses === 1 ? "" : "es"}`
      + " of \"Check Tamrel\"…"].filter(Boolean).join(" ") : notices);
    // A world kept from the program's end comes once the link's frame is made.
    return replay(shared.asked).then(() => {
      tamrel.linkFrameMade = true;
      showStatus(notices);
      return tamrel.explore.editor.bringBackKept();
    }).then((words) => {
      if (words) {
        showStatus([notices, words].filter(Boolean).join(" "));
      }
    });
  }, failed);
}

tamrel.layout = new PageLayout();
tamrel.explore = new ExplorePanel(tamrel);
tamrel.explore.showLegendColours(builtFacts.colours);
document.getElementById("how").hidden = false;
document.getElementById("again").addEventListener("click", start);
start();
