// The Explore panel beside the program's dialog: the shortest route drawn
// over the frame with the routes' figures, the greedy walk step by step,
// obstacles moved, removed and added, and the world saved, opened and shared
// in a link. It reaches the program only through the module's tamrel* seam
// (web/explore_exports.cpp), called while the program waits for input; with
// every option off the canvas is the program's frame.
import { handFocus } from "./focus_handover.mjs";
import { MessagePlaces } from "./message_places.mjs";
import { LinkProblem, packWorld, packedWorldOf, unpackWorld, worldLink } from "./share_link.mjs";
import { candidateRows, stepSentence } from "./walk_words.mjs";
import { WorldEditor } from "./world_editing.mjs";
import { fileProblem, isBinary, kindOfFile, plainProblem } from "./world_messages.mjs";

// A file's size as the page tells it.
function megabytes(bytes) {
  const size = bytes / (1024 * 1024);
  return `${size < 10 ? size.toFixed(1).replace(/\.0$/, "") : Math.round(size)} MB`;
}

export class ExplorePanel {
  static KEYS = { Home: "first", ArrowLeft: "back", ArrowRight: "next", End: "last" };

  constructor(tamrel) {
    this.tamrel = tamrel;
    this.panel = document.getElementById("explore");
    this.byId = (id) => document.getElementById(id);
    this.messages = new MessagePlaces(this.panel, { opened: this.byId("explore-message"),
      edited: this.byId("explore-edit-said") });
    this.steps = 0;
    this.figures = null;
    // The state's revision that the figures are of, and what the words
    // beside them were last made for.
    this.figuresRevision = null;
    this.figuresShown = null;
    // The timer of the walk played step by step, null when it does not play.
    this.playing = null;
    this.appliedTo = null;
    this.wire();
    this.editor = new WorldEditor(this);
  }

  get module() {
    return this.tamrel.module;
  }

  get canvas() {
    const page = this.tamrel.page;
    return page && page.dialog ? page.dialog.client.querySelector(".tamrel-picture canvas") : null;
  }

  // The program is running and has made its drawing area.
  get ready() {
    return Boolean(this.tamrel.running && this.module && this.canvas);
  }

  wire() {
    const on = (id, type, handler) => this.byId(id).addEventListener(type, handler);
    on("explore-shortest", "change", () => {
      this.showLegend();
      this.showOverlay();
    });
    on("explore-walk", "change", () => {
      this.pause();
      this.steps = 0;
      this.showLegend();
      this.showOverlay();
    });
    for (const name of ["first", "back", "next", "last"]) {
      on(`explore-${name}`, "click", () => {
        this.pause();
        this.step(name);
      });
    }
    on("explore-play", "click", () => this.play());
    on("explore-speed", "change", () => {
      if (this.playing !== null) {
        this.pause();
        this.play();
      }
    });
    on("explore-save-world", "click", () => this.saveWorld());
    on("explore-save-picture", "click", () => this.savePicture());
    on("explore-open", "change", (event) => {
      const [file] = event.target.files;
      event.target.value = "";
      if (file) {
        this.openFile(file);
      }
    });
    on("explore-share", "click", () => this.share());
    document.addEventListener("dragover", (event) => {
      if (event.dataTransfer && [...event.dataTransfer.types].includes("Files")) {
        event.preventDefault();
      }
    });
    document.addEventListener("drop", (event) => {
      const file = event.dataTransfer && event.dataTransfer.files[0];
      if (file) {
        event.preventDefault();
        this.openFile(file);
      }
    });
    // Keys go to the program unless they are the panel's: the walk's keys,
    // the editor's, taken before the program sees them.
    document.addEventListener("keydown", (event) => this.key(event), true);
    document.addEventListener("keyup", (event) => {
      if (this.keyIsPanels(event)) {
        event.stopPropagation();
      }
    }, true);
  }

  // Called by the page once the program's module has started.
  programStarted() {
    this.panel.hidden = false;
    this.panel.querySelectorAll("fieldset").forEach((fieldset) => { fieldset.disabled = false; });
    this.byId("explore-ended").hidden = true;
    this.showLegendColours();
    this.showLegend();
    const { largestWorldCorners, largestWorldBytes } = this.tamrel.facts;
    this.setText("explore-limits", `It opens worlds of up to ${largestWorldCorners} corners, in files of up to `
      + `${megabytes(largestWorldBytes)}.`);
    this.say("");
    this.editor.programStarted();
    // A world edited before the program ended is newer than the link's.
    if (!this.editor.kept) {
      this.openLinkedWorld();
    }
  }

  // Called when the program has ended: nothing in the panel can act on a
  // world any more, and the panel says so. True when the world's edits
  // were kept for the next start.
  programEnded() {
    this.pause();
    const kept = this.editor.programEnded();
    this.panel.querySelectorAll("fieldset").forEach((fieldset) => { fieldset.disabled = true; });
    this.byId("explore-ended").hidden = false;
    return kept;
  }

  // Resolves, at one of the browser's frames, once the program has made its
  // drawing area: true, or false when it ended first.
  async whenReady() {
    while (!this.ready) {
      if (!this.tamrel.running) {
        return false;
      }
      await new Promise((resolve) => requestAnimationFrame(resolve));
    }
    return true;
  }

  // A drag's move waits for the browser's next frame.
  get pending() {
    return this.editor.pending;
  }

  // The routes' figures are wanted with the state: an option that shows
  // them is on.
  get wantsFigures() {
    return this.byId("explore-shortest").checked || this.byId("explore-walk").checked;
  }

  // Called with the page's state after every picture the canvas shows.
  stateShown(state) {
    this.editor.stateShown(state);
    if (!this.ready || !this.wantsFigures) {
      this.figuresRevision = null;
      return;
    }
    if (this.appliedTo !== this.module) {
      // A program started again draws nothing over its frame until told,
      // and its figures are its own.
      this.figures = null;
      this.figuresRevision = null;
      this.showOverlay();
      return;
    }
    if (state.figures !== 0 && (state.revision !== this.figuresRevision || !this.figures)) {
      this.figuresRevision = state.revision;
      this.figures = JSON.parse(this.module.UTF8ToString(state.figures));
    }
    // The words change with the figures, the options and the step.
    const shown = [this.figuresRevision, this.byId("explore-shortest").checked, this.byId("explore-walk").checked,
      this.steps].join();
    if (shown !== this.figuresShown) {
      this.figuresShown = shown;
      this.showFigures();
    }
  }

  // --- the module's seam ---

  // Calls an export with string arguments, which live on the module's heap
  // for the call; a string result is read back.
  callWithText(name, texts, others = []) {
    const module = this.module;
    const held = texts.map((text) => {
      const size = module.lengthBytesUTF8(text) + 1;
      const at = module._malloc(size);
      if (at === 0) {
        throw new Error("the page's program has no memory left for this");
      }
      module.stringToUTF8(text, at, size);
      return at;
    });
    try {
      return module.UTF8ToString(module[`_${name}`](...held, ...others));
    } finally {
      held.forEach((at) => module._free(at));
    }
  }

  showOverlay() {
    if (!this.ready) {
      return;
    }
    const walk = this.byId("explore-walk").checked;
    this.byId("explore-walk-controls").hidden = !walk;
    this.appliedTo = this.module;
    const shortest = this.byId("explore-shortest").checked;
    // The frame this draws brings the figures with it (stateShown).
    this.module._tamrelShowOverlay(shortest ? 1 : 0, walk ? this.steps : -1);
    if (!shortest) {
      this.setText("explore-figures", "");
    }
  }

  // --- the shortest route and the walk ---

  showFigures() {
    const f = this.figures;
    if (!f) {
      return;
    }
    const length = (value) => value.toFixed(1);
    const hops = (n) => `${n} hop${n === 1 ? "" : "s"}`;
    const walkWords = f.arrived
      ? `The greedy walk reached the goal: length ${length(f.greedyLength)} in ${hops(f.greedyHops)}.`
      : `The greedy walk stopped (${f.end}) after ${hops(f.greedyHops)}, length ${length(f.greedyLength)}.`;
    const shortestWords = f.shortestLength === null
      ? "No route of the graph reaches the goal."
      : `The shortest route: length ${length(f.shortestLength)} in ${hops(f.shortestHops)}.`;
    const ratioWords = f.ratio === null ? "" : ` Greedy over shortest: ${f.ratio.toFixed(3)}.`;
    // Where no route reaches the goal though the goal is in sight, the
    // reason is the graph's.
    const direct = f.shortestLength === null && f.startSeesGoal ? ` ${this.byId("about-direct").textContent}` : "";
    const buried = f.shortestLength === null ? this.buriedWords() : "";
    this.setText("explore-figures", this.byId("explore-shortest").checked
      ? `${walkWords} ${shortestWords}${ratioWords}${direct}${buried ? ` ${buried}` : ""}` : "");
    if (this.byId("explore-walk").checked) {
      this.showStep();
    }
  }

  // Why no walk can reach the goal where the page knows it: the goal, or
  // the start, lies inside an obstacle, whose corners it cannot see past
  // its sides. "" when neither does.
  buriedWords() {
    const state = this.tamrel.lastState;
    if (!this.ready || !state) {
      return "";
    }
    return [["goal", state.goalX, state.goalY], ["start", state.startX, state.startY]].map(([name, x, y]) => {
      const obstacle = this.module._tamrelObstacleAt(x, y);
      return obstacle < 0 ? "" : `The ${name} lies inside obstacle ${obstacle + 1}, which no route enters.`;
    }).filter(Boolean).join(" ");
  }

  // The walk after this many steps, as the canvas draws it.
  get shownSteps() {
    return this.figures ? Math.min(this.steps, this.figures.greedyHops) : 0;
  }

  showStep() {
    const f = this.figures;
    const k = this.shownSteps;
    this.setText("explore-step", stepSentence(f, k));
    const rows = candidateRows(f, k).map((row) => {
      const line = document.createElement("tr");
      for (const text of [row.node, row.at, row.distance, row.walk]) {
        const cell = document.createElement("td");
        cell.textContent = text;
        line.append(cell);
      }
      return line;
    });
    this.byId("explore-candidates").tBodies[0].replaceChildren(...rows);
    // At the walk's end, why it stopped, and why the goal in sight is no
    // way out when that is the reason.
    const why = [];
    if (k === f.greedyHops && !f.arrived) {
      why.push(this.byId("about-stops").textContent);
      if (f.startSeesGoal) {
        why.push(this.byId("about-direct").textContent);
      }
      why.push(this.buriedWords());
    }
    this.setText("explore-why", why.filter(Boolean).join(" "));
    this.byId("explore-why").hidden = why.length === 0;
    // The focus stays on a step control at either end of the walk.
    const atStart = k === 0;
    const atEnd = k === f.greedyHops;
    this.enable("explore-first", !atStart, "explore-next");
    this.enable("explore-back", !atStart, "explore-next");
    this.enable("explore-next", !atEnd, "explore-back");
    this.enable("explore-last", !atEnd, "explore-back");
  }

  // A control enabled or not; one disabled while it has the focus hands it
  // to `instead` (or to the play button when that is disabled too).
  enable(id, enabled, instead) {
    const control = this.byId(id);
    const had = document.activeElement === control;
    control.disabled = !enabled;
    if (had) {
      handFocus(control, [this.byId(instead), this.byId("explore-play")]);
    }
  }

  // Plays the walk step by step at the chosen speed, from its start again
  // once it has ended; pauses it when it plays.
  play() {
    if (this.playing !== null) {
      this.pause();
      return;
    }
    if (!this.ready || !this.figures) {
      return;
    }
    if (this.shownSteps === this.figures.greedyHops) {
      this.steps = 0;
      this.showOverlay();
    }
    const perSecond = Number(this.byId("explore-speed").value);
    this.playing = setInterval(() => {
      if (!this.ready || !this.figures || this.shownSteps >= this.figures.greedyHops) {
        this.pause();
        return;
      }
      this.step("next");
      if (this.shownSteps >= this.figures.greedyHops) {
        this.pause();
      }
    }, 1000 / perSecond);
    this.byId("explore-play").textContent = "Pause";
    this.byId("explore-play").setAttribute("aria-pressed", "true");
  }

  pause() {
    if (this.playing !== null) {
      clearInterval(this.playing);
      this.playing = null;
    }
    this.byId("explore-play").textContent = "Play";
    this.byId("explore-play").setAttribute("aria-pressed", "false");
  }

  // Each of the legend's items with its colour from the program's palette
  // (its facts: from the page's build while the program loads).
  showLegendColours(colours = this.tamrel.facts.colours) {
    const legend = this.byId("legend");
    legend.hidden = false;
    for (const item of legend.querySelectorAll("[data-colour]")) {
      let swatch = item.querySelector(".swatch");
      if (!swatch) {
        swatch = document.createElement("span");
        swatch.className = `swatch swatch-${item.dataset.shape || "line"}`;
        swatch.setAttribute("aria-hidden", "true");
        item.prepend(swatch);
      }
      swatch.style.setProperty("--colour", colours[item.dataset.colour]);
    }
  }

  // The legend shows the colours of what the canvas draws now.
  showLegend() {
    for (const item of this.byId("legend").querySelectorAll("[data-option]")) {
      item.hidden = !this.byId(`explore-${item.dataset.option}`).checked;
    }
  }

  step(name) {
    if (!this.figures) {
      return;
    }
    const last = this.figures.greedyHops;
    const k = this.shownSteps;
    this.steps = { first: 0, back: Math.max(0, k - 1), next: Math.min(last, k + 1), last }[name];
    this.showOverlay();
  }

  keyIsPanels(event) {
    const focused = document.activeElement;
    const inDialog = this.tamrel.page && this.tamrel.page.dialog && this.tamrel.page.dialog.frame.contains(focused);
    const typing = focused instanceof HTMLInputElement && focused.type !== "checkbox";
    if (inDialog || typing) {
      return false;
    }
    if (this.editor.takesKey(event)) {
      return true;
    }
    if (event.ctrlKey || event.altKey || event.metaKey) {
      return false;
    }
    return event.key in ExplorePanel.KEYS && this.byId("explore-walk").checked;
  }

  key(event) {
    if (!this.ready || !this.keyIsPanels(event)) {
      return;
    }
    event.stopPropagation();
    event.preventDefault();
    if (!this.editor.key(event)) {
      this.step(ExplorePanel.KEYS[event.key]);
    }
  }

  // --- the world saved, opened and shared ---

  worldText() {
    return this.module.UTF8ToString(this.module._tamrelWorldText());
  }

  static download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  saveWorld() {
    if (this.ready) {
      ExplorePanel.download(new Blob([this.worldText()], { type: "application/json" }), "tamrel-world.json");
    }
  }

  savePicture() {
    if (this.ready) {
      this.canvas.toBlob((blob) => ExplorePanel.download(blob, "tamrel.png"), "image/png");
    }
  }

  // Opens a world's text in the program; null when it did, else why not
  // ({message, format}: whether the text was no world's at all), with the
  // world on the canvas left as it was. A seed's world is one that the
  // shared command makes.
  open(text, source, seedWorld = false) {
    if (!this.ready) {
      return { message: `${source}: the program is not running`, format: false };
    }
    const problem = this.callWithText("tamrelOpenWorld", [text, source]);
    if (problem !== "") {
      return JSON.parse(problem);
    }
    this.tamrel.change((withFigures) => this.module._tamrelPageState(withFigures), seedWorld);
    return null;
  }

  // Opens a world as an edit, which undo takes back; null, or why not.
  openAsEdit(text, source) {
    let problem = null;
    this.editor.edit(() => {
      problem = this.open(text, source);
      return problem === null;
    });
    return problem;
  }

  async openFile(file) {
    if (!this.ready) {
      return;
    }
    // What was said of the file before is not this one's; what is said of
    // it goes where this press's words go, whatever is pressed meanwhile.
    const place = this.messages.place;
    const say = (text, detail = "") => this.say(text, detail, place);
    say("");
    // A file larger than any world the page takes is not read at all, so
    // that neither the page nor the program holds it.
    const largest = this.tamrel.facts.largestWorldBytes;
    if (file.size > largest) {
      say(`The world was not opened: ${file.name} is ${megabytes(file.size)}; this page opens files of up to `
        + `${megabytes(largest)}.`);
      return;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      say(`${file.name} could not be read.`, error.message);
      return;
    }
    // A picture or another binary file never reaches the program.
    let problem = null;
    let text = null;
    if (!kindOfFile(bytes) && !isBinary(bytes)) {
      text = new TextDecoder().decode(bytes);
      problem = this.openAsEdit(text, file.name);
      if (problem === null) {
        say(`${file.name} was opened.`);
        return;
      }
    }
    if (problem && !problem.format) {
      say(`The world was not opened: ${problem.message}.`);
      return;
    }
    const { headline, detail } = fileProblem(file.name, bytes, text, problem ? problem.message : "");
    say(`The world was not opened: ${headline}`, detail);
  }

  async share() {
    if (!this.ready) {
      return;
    }
    if (typeof CompressionStream !== "function") {
      this.say("This browser cannot pack a world into a link (it has no CompressionStream); Save world instead.");
      return;
    }
    const place = this.messages.place;
    const link = worldLink(location.href, await packWorld(this.worldText()));
    const shown = this.byId("explore-link");
    shown.href = link;
    shown.textContent = "a link to this very world";
    this.byId("explore-link-size").textContent = ` (${link.length} characters)`;
    this.byId("explore-shared").hidden = false;
    this.say("The link holds this world, its start, goal and cursor.", "", place);
  }

  // A world a link holds replaces the program's first one, once the program
  // has made its drawing area; a link that holds none is named in the page.
  async openLinkedWorld() {
    const packed = packedWorldOf(location.href);
    if (packed === null) {
      return;
    }
    if (!(await this.whenReady())) {
      return;
    }
    try {
      const problem = this.openAsEdit(await unpackWorld(packed, this.tamrel.facts.largestWorldBytes),
        "the link's world");
      if (problem === null) {
        this.say("The world of the link was opened.");
      } else if (problem.format) {
        this.say(`The link's world was not opened: ${plainProblem(problem.message, "the link's world")}.`,
          problem.message);
      } else {
        this.say(`The link's world was not opened: ${problem.message}.`);
      }
    } catch (error) {
      if (!(error instanceof LinkProblem)) {
        throw error;
      }
      this.say(`The link's world was not opened: ${error.message}.`, error.detail);
    }
    this.tamrel.linkedWorldDone = true;
  }

  // --- words ---

  setText(id, text) {
    const element = this.byId(id);
    if (element.textContent !== text) {
      element.textContent = text;
    }
  }

  // A message beside the control that made the panel say it, with the
  // detail, for those who want it, folded away.
  say(text, detail = "", place = undefined) {
    const message = this.messages.placeFor(place);
    if (!text && !detail) {
      message.replaceChildren();
      return;
    }
    const headline = document.createElement("span");
    headline.textContent = text;
    message.replaceChildren(headline);
    if (detail) {
      const folded = document.createElement("details");
      const summary = document.createElement("summary");
      summary.textContent = "Details";
      const words = document.createElement("p");
      words.textContent = detail;
      folded.append(summary, words);
      message.append(" ", folded);
    }
  }
}
