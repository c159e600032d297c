// The Explore panel's edits of the world: obstacles, the start and the goal
// dragged by mouse or finger; an obstacle selected by a click, a tap or the
// keyboard, then moved or deleted; one added; every edit undone and made
// again; the seed's world brought back. Each change goes through the page's
// seam (tamrel.change); the canvas's pixels stay the program's frame, and
// the selected obstacle is outlined on a layer above them.
import { EditHistory } from "./edit_history.mjs";
import { handFocus } from "./focus_handover.mjs";
import { picturePixelOfWorld, pixelUnder, worldOfPicturePixel } from "./layout.mjs";

// A press this near the start or the goal (world units) takes the point,
// not an obstacle under it: the markers are drawn over the obstacles.
const GRAB_RADIUS = 12;
const KEY_STEPS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, 1], ArrowDown: [0, -1] };
const SHIFTED_STEP = 10;
const SVG = "http://www.w3.org/2000/svg";
// Where the focus goes from an edit control that its own press disabled:
// the control that takes the press back, else the obstacle picker.
const NEARBY = {
  "explore-delete": ["explore-undo", "explore-picker"],
  "explore-undo": ["explore-redo", "explore-picker"],
  "explore-redo": ["explore-undo", "explore-picker"],
  "explore-seed-world": ["explore-undo", "explore-picker"],
};

export class WorldEditor {
  constructor(panel) {
    this.panel = panel;
    this.tamrel = panel.tamrel;
    this.byId = panel.byId;
    this.selected = null;
    // The corners the selection's outline shows.
    this.outlined = null;
    // The world point under a mouse over the canvas, for the Delete key.
    this.hover = null;
    this.drag = null;
    // More than one finger is on the canvas: nothing moves until all lift.
    this.pinching = false;
    this.history = new EditHistory();
    // The seed's obstacles, kept while the world is still the seed's, and
    // the presses of "Check Tamrel" they are of.
    this.seed = null;
    // The presses of "Check Tamrel" of the world the history is of.
    this.worldOf = null;
    // The edited world's text as last shown, and what an ended program
    // left to bring back (programEnded).
    this.latest = null;
    this.kept = null;
    this.wire();
  }

  get module() {
    return this.tamrel.module;
  }

  get editing() {
    return this.byId("explore-edit").checked && this.panel.ready;
  }

  wire() {
    const on = (id, type, handler) => this.byId(id).addEventListener(type, handler);
    on("explore-edit", "change", () => {
      this.endDrag();
      const editing = this.byId("explore-edit").checked;
      document.body.classList.toggle("explore-editing", editing);
      this.byId("explore-edit-controls").hidden = !editing;
      if (!editing) {
        this.select(null);
      }
    });
    on("explore-add", "click", () => this.add());
    on("explore-previous", "click", () => this.selectNext(-1));
    on("explore-next-obstacle", "click", () => this.selectNext(1));
    on("explore-delete", "click", () => this.deleteSelected());
    on("explore-undo", "click", () => this.undo());
    on("explore-redo", "click", () => this.redo());
    on("explore-seed-world", "click", () => this.backToSeed());
    this.listenToMouse();
    this.listenToTouch();
  }

  // Called with the page's state after every picture the canvas shows.
  stateShown(state) {
    if (this.worldOf !== null && this.worldOf !== state.regenerations) {
      // "Check Tamrel" made a new world: what was selected and done belongs
      // to the old one.
      this.history.clear();
      this.select(null);
      this.seed = null;
    }
    this.worldOf = state.regenerations;
    this.keepSeed();
    // A drag's steps are one call each: its world is read when it ends.
    if (!this.drag) {
      this.noteLatest();
    }
    this.showControls();
  }

  // An edited world is read as it changes: the program's end (Quit) clears
  // its obstacles before the page hears of it.
  noteLatest() {
    const state = this.tamrel.lastState;
    const edited = Boolean(state) && this.tamrel.changedAt === state.regenerations && this.panel.ready;
    if (!edited) {
      this.latest = null;
    } else if (!this.latest || this.latest.revision !== state.revision) {
      this.latest = { revision: state.revision, text: this.panel.worldText() };
    }
  }

  // The seed's obstacles, read while the world on the canvas is still the
  // seed's: before its first edit at the latest.
  keepSeed() {
    const state = this.tamrel.lastState;
    if (!this.seed && state && this.panel.ready && this.tamrel.changedAt !== state.regenerations) {
      this.seed = { regenerations: state.regenerations, polygons: JSON.parse(this.panel.worldText()).polygons };
    }
  }

  // The program ended (Esc, Quit, the close box): a world it had edited,
  // and the history of its edits, are kept for the next start; true when
  // there were edits to keep.
  programEnded() {
    this.drag = null;
    this.pinching = false;
    this.hover = null;
    if (!this.latest && !this.history.canUndo && !this.history.canRedo) {
      return false;
    }
    this.kept = { text: this.latest ? this.latest.text : null, history: this.history };
    this.latest = null;
    this.history = new EditHistory();
    return true;
  }

  // What the program kept when it ended, brought back once the program
  // started again has made its world: the edited world opened as an edit
  // (undo goes back to the new start's world), and the edits before it
  // still undone one by one. The words that say so; "" when nothing was kept.
  async bringBackKept() {
    const kept = this.kept;
    this.kept = null;
    if (!kept || !(await this.panel.whenReady())) {
      return "";
    }
    this.keepSeed();
    this.history = kept.history;
    if (kept.text !== null && !this.edit(() => this.panel.open(kept.text, "the world you edited") === null)) {
      this.panel.say("The world you edited could not be opened again.");
      return "";
    }
    const words = "The world you edited before Tamrel ended is back; Undo steps back through your edits.";
    this.panel.say(words);
    return words;
  }

  programStarted() {
    this.seed = null;
    this.worldOf = null;
    this.history.clear();
    this.selected = null;
    this.drag = null;
    this.showControls();
  }

  // --- the edits, each through the seam, each kept for undo ---

  // The world now, as undo brings it back: its text, and whether it is the
  // seed's own.
  snapshot() {
    return { text: this.panel.worldText(), seedWorld: this.tamrel.changedAt !== this.tamrel.lastState.regenerations };
  }

  restore(entry, source) {
    const problem = this.panel.open(entry.text, source, entry.seedWorld);
    if (problem) {
      this.panel.say("The world could not be brought back.", problem.message);
      return false;
    }
    if (this.selected !== null && this.selected >= this.tamrel.lastState.obstacles) {
      this.select(null);
    }
    this.showSelection();
    return true;
  }

  // An edit of the world: `apply` makes it through the seam and says whether
  // it did. The world before it is kept for undo, once for a group.
  edit(apply, group = null) {
    this.keepSeed();
    const before = this.snapshot();
    if (!apply()) {
      return false;
    }
    this.history.record(before, group);
    this.showSelection();
    this.showControls();
    return true;
  }

  undo() {
    this.stepThroughHistory((now) => this.history.undo(now), "Nothing to undo.", "The last edit was undone.");
  }

  redo() {
    this.stepThroughHistory((now) => this.history.redo(now), "Nothing to redo.", "The edit was made again.");
  }

  stepThroughHistory(step, none, done) {
    if (!this.panel.ready) {
      return;
    }
    this.endDrag();
    const world = step(this.snapshot());
    if (world === null) {
      this.panel.say(none);
    } else if (this.restore(world, "the world before")) {
      this.panel.say(done);
    }
    this.showControls();
  }

  // The seed's obstacles again, with the start, the goal and the cursor
  // where they are now: the world the shared command names.
  backToSeed() {
    if (!this.panel.ready || !this.seed) {
      return;
    }
    const world = JSON.parse(this.panel.worldText());
    world.polygons = this.seed.polygons;
    const text = JSON.stringify(world);
    if (this.edit(() => this.panel.open(text, "the seed's world", true) === null)) {
      this.panel.say("The seed's obstacles are back.");
    }
  }

  add() {
    if (!this.panel.ready) {
      return;
    }
    if (!this.edit(() => this.tamrel.change((withFigures) => this.module._tamrelAddObstacle(withFigures)))) {
      this.panel.say("No free place was found for another obstacle.");
      return;
    }
    this.panel.say("An obstacle was added.");
  }

  remove(index) {
    const removed = this.edit(() => this.tamrel.change(
      (withFigures) => this.module._tamrelRemoveObstacle(index, withFigures)));
    if (!removed) {
      return;
    }
    if (this.selected === index) {
      this.select(null);
    } else if (this.selected !== null && this.selected > index) {
      this.select(this.selected - 1);
    }
    this.panel.say("The obstacle was deleted.");
  }

  deleteSelected() {
    if (this.selected === null) {
      this.panel.say("No obstacle is selected: a click or a tap on one selects it.");
      return;
    }
    this.remove(this.selected);
  }

  // The Delete key: the obstacle under the mouse, else the selected one.
  deleteByKey() {
    const under = this.hover ? this.module._tamrelObstacleAt(...this.hover) : -1;
    if (under >= 0) {
      this.remove(under);
    } else if (this.selected !== null) {
      this.remove(this.selected);
    } else {
      this.panel.say("There is no obstacle under the pointer to delete.");
    }
  }

  moveSelected(dx, dy) {
    if (this.selected === null) {
      this.panel.say("No obstacle is selected: Page Up and Page Down select one.");
      return;
    }
    const index = this.selected;
    this.edit(() => this.tamrel.change((withFigures) => this.module._tamrelMoveObstacle(index, dx, dy, withFigures)),
      `keys-${index}`);
  }

  // --- the selection ---

  select(index) {
    this.selected = index;
    this.showSelection();
    this.showControls();
  }

  selectNext(by) {
    const count = this.panel.ready ? this.tamrel.lastState.obstacles : 0;
    if (count === 0) {
      this.select(null);
      return;
    }
    const from = this.selected === null ? (by > 0 ? -1 : 0) : this.selected;
    this.select((from + by + count) % count);
  }

  // The selected obstacle outlined over the canvas, on a layer of its own:
  // the canvas keeps the program's pixels. Its corners are read from the
  // world unless given.
  showSelection(corners = null) {
    const canvas = this.panel.canvas;
    if (!canvas) {
      return;
    }
    let layer = canvas.parentElement.querySelector(".explore-selection");
    if (!layer) {
      layer = document.createElementNS(SVG, "svg");
      layer.classList.add("explore-selection");
      layer.setAttribute("aria-hidden", "true");
      layer.setAttribute("viewBox", `0 0 ${canvas.width} ${canvas.height}`);
      layer.append(document.createElementNS(SVG, "polygon"));
      canvas.after(layer);
    }
    const outline = layer.firstChild;
    if (!corners) {
      corners = this.selected === null ? null : JSON.parse(this.panel.worldText()).polygons[this.selected];
    }
    this.outlined = corners;
    layer.toggleAttribute("hidden", !corners);
    if (corners) {
      const { facts } = this.tamrel;
      outline.setAttribute("points", corners.map(([x, y]) => {
        const [px, py] = picturePixelOfWorld(facts, x, y);
        return `${px + 0.5},${py + 0.5}`;
      }).join(" "));
    }
  }

  showControls() {
    const had = document.activeElement;
    const ready = this.panel.ready;
    const count = ready && this.tamrel.lastState ? this.tamrel.lastState.obstacles : 0;
    this.byId("explore-undo").disabled = !ready || !this.history.canUndo;
    this.byId("explore-redo").disabled = !ready || !this.history.canRedo;
    this.byId("explore-delete").disabled = !ready || this.selected === null;
    this.byId("explore-seed-world").disabled = !ready || !this.seed || !this.tamrel.lastState
      || this.tamrel.changedAt !== this.tamrel.lastState.regenerations;
    this.panel.setText("explore-picker", this.selected === null
      ? `No obstacle is selected (${count} in the world).`
      : `Obstacle ${this.selected + 1} of ${count} is selected.`);
    if (had && had.id in NEARBY) {
      handFocus(had, NEARBY[had.id].map(this.byId));
    }
  }

  // --- keys: on the obstacle picker, and Delete, undo and redo elsewhere ---

  // True when the key was the editor's and was acted on.
  key(event) {
    const onPicker = document.activeElement === this.byId("explore-picker");
    const command = event.ctrlKey || event.metaKey;
    if (command && !event.altKey && (event.key === "z" || event.key === "Z" || event.key === "y")) {
      if (event.key === "y" || event.shiftKey) {
        this.redo();
      } else {
        this.undo();
      }
      return true;
    }
    if (command || event.altKey || !this.editing) {
      return false;
    }
    if (onPicker) {
      if (event.key === "PageDown" || event.key === "PageUp") {
        this.selectNext(event.key === "PageDown" ? 1 : -1);
        return true;
      }
      if (event.key in KEY_STEPS) {
        const [dx, dy] = KEY_STEPS[event.key];
        const by = event.shiftKey ? SHIFTED_STEP : 1;
        this.moveSelected(dx * by, dy * by);
        return true;
      }
      if (event.key === "Escape") {
        this.select(null);
        return true;
      }
      if (event.key === "Delete" || event.key === "Backspace") {
        this.deleteSelected();
        return true;
      }
      return false;
    }
    if (event.key === "Delete") {
      this.deleteByKey();
      return true;
    }
    return false;
  }

  // The keys the editor takes from the program and the rest of the page.
  takesKey(event) {
    const command = event.ctrlKey || event.metaKey;
    if (command && !event.altKey && ["z", "Z", "y"].includes(event.key)) {
      return true;
    }
    if (command || event.altKey || !this.byId("explore-edit").checked) {
      return false;
    }
    if (document.activeElement === this.byId("explore-picker")) {
      return ["PageDown", "PageUp", "Escape", "Delete", "Backspace", ...Object.keys(KEY_STEPS)].includes(event.key);
    }
    return event.key === "Delete";
  }

  // --- the pointer: a press, a drag and its end ---

  // The world point of the canvas pixel under a mouse or finger, as the
  // program maps the mouse; null off the canvas.
  worldPoint(event) {
    const canvas = this.panel.canvas;
    const [px, py] = pixelUnder(canvas.getBoundingClientRect(), canvas.width, canvas.height,
      event.clientX, event.clientY);
    return worldOfPicturePixel(this.tamrel.facts, px, py);
  }

  // A press at a world point: the start or the goal when it is that near,
  // else the obstacle under it, which it selects; nothing else.
  press(point, finger = null) {
    this.endDrag();
    if (!point) {
      return;
    }
    const state = this.tamrel.lastState;
    const near = (x, y) => Math.hypot(point[0] - x, point[1] - y) <= GRAB_RADIUS;
    const kind = near(state.startX, state.startY) ? "start" : near(state.goalX, state.goalY) ? "goal" : "obstacle";
    const index = kind === "obstacle" ? this.module._tamrelObstacleAt(...point) : -1;
    if (kind === "obstacle") {
      this.select(index >= 0 ? index : null);
      if (index < 0) {
        return;
      }
    }
    const origin = kind === "start" ? [state.startX, state.startY] : [state.goalX, state.goalY];
    this.keepSeed();
    this.drag = { kind, index, pressedAt: point, from: point, to: null, origin, finger, before: this.snapshot(),
      recorded: false, scheduled: false };
  }

  // Moves come faster than a large world rebuilds: each is only noted, and
  // once a frame of the browser's the drag goes to the latest.
  move(point) {
    this.hover = point;
    const drag = this.drag;
    if (!drag || !point) {
      return;
    }
    drag.to = point;
    if (!drag.scheduled) {
      drag.scheduled = true;
      requestAnimationFrame(() => this.applyDrag(drag));
    }
  }

  // What was dragged moved to the latest point the drag reached, in one
  // rebuild however many moves came since the last.
  applyDrag(drag) {
    drag.scheduled = false;
    if (drag !== this.drag || !drag.to || !this.panel.ready) {
      return;
    }
    const [dx, dy] = [drag.to[0] - drag.from[0], drag.to[1] - drag.from[1]];
    if (dx === 0 && dy === 0) {
      return;
    }
    const which = drag.kind === "start" ? 0 : 1;
    const [x, y] = [drag.origin[0] + drag.to[0] - drag.pressedAt[0], drag.origin[1] + drag.to[1] - drag.pressedAt[1]];
    const moved = drag.kind === "obstacle"
      ? this.tamrel.change((withFigures) => this.module._tamrelMoveObstacle(drag.index, dx, dy, withFigures))
      : this.tamrel.change((withFigures) => this.module._tamrelMovePoint(which, x, y, withFigures));
    if (moved) {
      drag.from = drag.to;
      if (!drag.recorded) {
        drag.recorded = true;
        this.history.record(drag.before);
      }
      // The outline moves as the obstacle did, without asking the world.
      if (drag.kind === "obstacle" && this.outlined) {
        this.showSelection(this.outlined.map(([x, y]) => [x + dx, y + dy]));
      }
      this.showControls();
    }
  }

  // The drag ends where its last move went.
  endDrag() {
    if (this.drag) {
      this.applyDrag(this.drag);
      this.drag = null;
      this.noteLatest();
    }
  }

  // The drag is called off (the browser took the touch away): what it moved
  // goes back, and no step is kept.
  cancelDrag() {
    const drag = this.drag;
    this.drag = null;
    if (drag && drag.recorded) {
      this.history.forgetLast();
      this.restore(drag.before, "the world before the drag");
    }
    this.showControls();
  }

  // A move of the drag waits for the browser's next frame.
  get pending() {
    return Boolean(this.drag && this.drag.scheduled);
  }

  // In edit mode a press on the canvas is the editor's, taken before the
  // program's listeners see it; elsewhere, and outside edit mode, the
  // program's.
  listenToMouse() {
    const onCanvas = (event) => event.target === this.panel.canvas;
    const take = (event) => {
      event.stopPropagation();
      event.preventDefault();
    };
    window.addEventListener("mousedown", (event) => {
      if (this.editing && onCanvas(event)) {
        take(event);
        if (event.button === 0) {
          this.press(this.worldPoint(event));
        }
      }
    }, true);
    window.addEventListener("mousemove", (event) => {
      if (this.editing && (this.drag || onCanvas(event))) {
        take(event);
        this.move(this.worldPoint(event));
      } else {
        // Delete acts only on an obstacle under the pointer.
        this.hover = null;
      }
    }, true);
    window.addEventListener("mouseup", (event) => {
      if (this.editing && (this.drag || onCanvas(event))) {
        take(event);
        this.endDrag();
      }
    }, true);
    window.addEventListener("contextmenu", (event) => {
      if (this.editing && onCanvas(event)) {
        event.preventDefault();
      }
    }, true);
  }

  // A finger: a tap selects, a press and a move drags; a second finger ends
  // the drag where the first left it, and nothing moves until every finger
  // is lifted; a touch the browser cancels takes its drag back.
  listenToTouch() {
    const onCanvas = (event) => event.target === this.panel.canvas;
    const take = (event) => {
      event.stopPropagation();
      event.preventDefault();
    };
    const options = { capture: true, passive: false };
    window.addEventListener("touchstart", (event) => {
      // A second finger, wherever it lands, ends the drag.
      const second = event.touches.length > 1 && (this.drag || this.pinching);
      if (!this.editing || (!onCanvas(event) && !second)) {
        return;
      }
      take(event);
      if (event.touches.length > 1) {
        this.endDrag();
        this.pinching = true;
        return;
      }
      this.pinching = false;
      const finger = event.changedTouches[0];
      this.press(this.worldPoint(finger), finger.identifier);
    }, options);
    window.addEventListener("touchmove", (event) => {
      if (!this.editing || (!this.drag && !this.pinching)) {
        return;
      }
      take(event);
      const finger = this.drag && [...event.touches].find((touch) => touch.identifier === this.drag.finger);
      if (!this.pinching && finger) {
        this.move(this.worldPoint(finger));
      }
    }, options);
    window.addEventListener("touchend", (event) => {
      if (!this.editing || (!this.drag && !this.pinching && !onCanvas(event))) {
        return;
      }
      take(event);
      if (this.drag && [...event.changedTouches].some((touch) => touch.identifier === this.drag.finger)) {
        this.endDrag();
      }
      if (event.touches.length === 0) {
        this.pinching = false;
      }
    }, options);
    window.addEventListener("touchcancel", (event) => {
      if (!this.editing || (!this.drag && !this.pinching)) {
        return;
      }
      take(event);
      this.cancelDrag();
      if (event.touches.length === 0) {
        this.pinching = false;
      }
    }, options);
  }
}
