// Starts Tamrel in the page: the program's clock begins at the seed's second,
// so that the world it scatters is the one of that seed; the page says how the
// program ended, offers to start it again, and shares the seed.
"use strict";

const realNow = Date.now.bind(Date);
// The program seeds its generator from the clock's seconds, which it reads
// as a 32-bit signed number.
const LARGEST_SEED = 2 ** 31 - 1;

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
};
window.tamrel = tamrel;

// The seed the address asks for, null for none, or a notice for the reader.
function seedFromAddress() {
  const text = new URLSearchParams(location.search).get("seed");
  if (text === null) {
    return { seed: null, notice: "" };
  }
  const seed = Number(text);
  if (!/^[0-9]+$/.test(text) || seed > LARGEST_SEED) {
    return { seed: null, notice: `"${text}" is not a seed (a whole number from 0 to ${LARGEST_SEED}); this world is the clock's.` };
  }
  return { seed, notice: "" };
}

function startClockAt(seed) {
  const offset = seed * 1000 - realNow();
  Date.now = () => realNow() + offset;
}

function showStatus(text) {
  document.getElementById("status").textContent = text;
}

function showShare(seed) {
  const link = new URL(location.href);
  link.search = `?seed=${seed}`;
  document.getElementById("seed").textContent = String(seed);
  document.getElementById("same-world").href = link.href;
  document.getElementById("scene-command").textContent = `tamrel-scene --seed ${seed} --png tamrel-${seed}.png`;
  document.getElementById("share").hidden = false;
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
  if (typeof createTamrel !== "function") {
    fail("Tamrel could not be loaded: its program (tamrel.js) is missing or unreadable.");
    return;
  }
  const asked = seedFromAddress();
  const seed = asked.seed !== null ? asked.seed : Math.floor(realNow() / 1000);
  tamrel.seed = seed;
  tamrel.page = new TamrelPage(document.getElementById("program"), {
    onPresent: (canvas) => {
      tamrel.frames += 1;
      if (tamrel.firstFrameMs === null) {
        tamrel.firstFrameMs = performance.now();
      }
      if (tamrel.watchPresent) {
        tamrel.watchPresent(canvas);
      }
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
    tamrel.module = module;
    showStatus(asked.notice);
  }, (error) => fail(`Tamrel could not be loaded: ${error && error.message ? error.message : error}`));
}

document.getElementById("again").addEventListener("click", start);
start();
