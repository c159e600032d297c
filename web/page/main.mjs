// Starts Tamrel in the page: the program's clock begins at the seed's second,
// so that the world it scatters is the one of that seed; the page says how the
// program ended, offers to start it again, and shares the seed.
import { ExplorePanel } from "./explore.mjs";
import { frameAsked, frameShared, seedAsked } from "./share_link.mjs";
import { TamrelPage } from "./tamrel_page.mjs";

const realNow = Date.now.bind(Date);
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
  explore: null,
  // The program's facts (web/page_facts.cpp), once its module has started.
  facts: null,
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
  // Called after every frame: the page is touched only when the text changes.
  const shown = document.getElementById("scene-command");
  if (shown.textContent !== command || document.getElementById("share").hidden) {
    document.getElementById("seed").textContent = String(seed);
    document.getElementById("same-world").href = link;
    shown.textContent = command;
    document.getElementById("share").hidden = false;
  }
}

// A shared frame made again through the program's own input: the presses of
// "Check Tamrel", a left click at the start, a right click at the goal, and
// the mouse moved to the cursor.
function replay(asked) {
  const page = tamrel.page;
  if (!page.dialog) {
    // The program has not made its dialog yet: once it has.
    requestAnimationFrame(() => replay(asked));
    return;
  }
  for (let k = 0; k < (asked.regenerations || 0); ++k) {
    page.pressButtonNamed("Check Tamrel");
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

// The program's figures of its world (app/world_summary.cpp). The call
// comes first: the memory may grow in it, and an older view of it is dead.
function worldSummary() {
  const at = tamrel.module._tamrelWorldSummary();
  return new Int32Array(tamrel.module.HEAPU8.buffer, at, 10);
}

// Explore changed the world on the canvas: no seed makes it.
tamrel.worldChanged = () => {
  tamrel.changedAt = worldSummary()[7];
  describeWorld();
};

// What the drawing area shows, in words, from the program's own figures;
// the shared command and link follow it.
function describeWorld() {
  if (!tamrel.module) {
    return;
  }
  const [obstacles, startX, startY, goalX, goalY, reaches, steps, regenerations, cursorX, cursorY] = worldSummary();
  showShare(tamrel.seed, { regenerations, start: [startX, startY], goal: [goalX, goalY], cursor: [cursorX, cursorY] },
    tamrel.changedAt === regenerations);
  const route = reaches
    ? `the greedy route reaches the goal in ${steps} step${steps === 1 ? "" : "s"}`
    : `the greedy route stops after ${steps} step${steps === 1 ? "" : "s"} without reaching the goal`;
  tamrel.page.describe(`The drawing area: ${obstacles} obstacles, the start at (${startX}, ${startY}), `
    + `the goal at (${goalX}, ${goalY}); ${route}.`);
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
  const asked = seedAsked(new URLSearchParams(location.search));
  const seed = asked.seed !== null ? asked.seed : Math.floor(realNow() / 1000);
  tamrel.seed = seed;
  // The program that ended is gone: nothing asks it for figures any more.
  tamrel.module = null;
  tamrel.page = new TamrelPage(document.getElementById("program"), {
    onPresent: (canvas) => {
      tamrel.frames += 1;
      if (tamrel.firstFrameMs === null) {
        tamrel.firstFrameMs = performance.now();
      }
      if (tamrel.watchPresent) {
        tamrel.watchPresent(canvas);
      }
      describeWorld();
      tamrel.explore.frameShown();
    },
    onEnded: (exitCode) => {
      tamrel.running = false;
      offerRestart(`Tamrel ended with exit code ${exitCode}.`);
    },
  });
  tamrel.running = true;
  showStatus("Loading Tamrel…");
  showShare(seed);
  createTamrel({
    tamrelPage: tamrel.page,
    preRun: [() => startClockAt(seed)],
    onAbort: (reason) => {
      tamrel.running = false;
      tamrel.page.removeAll();
      offerRestart(`Tamrel stopped: ${reason}`);
    },
  }).then((module) => {
    tamrel.facts = JSON.parse(module.UTF8ToString(module._tamrelPageFacts()));
    tamrel.page.facts = tamrel.facts;
    tamrel.module = module;
    tamrel.changedAt = null;
    tamrel.explore.programStarted();
    const shared = frameAsked(new URLSearchParams(location.search), tamrel.facts.coordinateLimit);
    replay(shared.asked);
    showStatus([asked.notice, shared.notice].filter(Boolean).join(" "));
  }, (error) => fail(`Tamrel could not be loaded: ${error && error.message ? error.message : error}`));
}

tamrel.explore = new ExplorePanel(tamrel);
document.getElementById("how").hidden = false;
document.getElementById("again").addEventListener("click", start);
start();
